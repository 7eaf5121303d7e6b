#!/usr/bin/env bash
# The step of the 12-week window in the real window: the viewer on a private
# 1920 x 1080 X server (Xvfb, openbox) with the installation of
# batch_bench.sh, 3 stations x (6 channels + 1 input) chosen in their
# channel dialogs, the window put at the year's start, then STEPS presses of
# the Right key. Prints the median of the repaint times that
# KURVATO_PAINT_LOG writes for the steps.
#   bench/window_step_bench.sh [BUILD-FOLDER] [STEPS]
set -euo pipefail
export LC_ALL=C
build=$(cd "${1:-build}" && pwd)
steps=${2:-10}
# shellcheck source=../tests/gui/x-session.sh
source "$(dirname "$0")/../tests/gui/x-session.sh"
need_tools Xvfb openbox xdotool
[ -x "$build/kurvato" ] || fail "no program at $build/kurvato"
[ -f "$build/bench-batch/bench.run" ] || fail "no installation: run bench/batch_bench.sh $build first"

# The batch installation with a system file, so the viewer starts on it.
inst="$session_dir/installation"
mkdir -p "$inst"
cp -r "$build/bench-batch/Data2013" "$build"/bench-batch/*.cfg "$inst/"
printf '%s\r\n' "$inst/Data2013/" "" "" "" "" "" >"$inst/Bench.bib"
log="$session_dir/paint.log"

start_x_session 1920x1080
(cd "$inst" && KURVATO_PAINT_LOG=1 QT_QPA_PLATFORM=xcb exec "$build/kurvato" >/dev/null 2>"$log") &
session_pids+=($!)
wait_for "the main window" 30 xdotool search --name "Data for"
win=$(xdotool search --name "Data for" | head -n1)
drawings() { grep -c "tegning" "$log" || true; }
more_drawings_than() { [ "$(drawings)" -gt "$1" ]; }
# A key or click on the main window, then the drawing it causes.
drawn_after() {
  local before
  before=$(drawings)
  "$@"
  wait_for "a drawing after: $*" 30 more_drawings_than "$before"
}
wait_for "the first drawing" 30 more_drawings_than 0
xdotool windowactivate --sync "$win"
eval "$(xdotool getwindowgeometry --shell "$win")"

# The longest span: "-" until it no longer changes anything.
for _ in $(seq 12); do xdotool key minus; done
sleep 1 # the drawings of the span changes
# Each station's dialog ("Vis måleværdier for ...", matched in ASCII as the
# locale is C): clear, tick channels 1-6 and input 1, OK (the dialog's own
# layout, see TChannels).
column=$((WIDTH - 60 + 25))
channel_dialog() { xdotool search --name "rdier for" | head -n1; }
for station in 1 2 3; do
  xdotool mousemove --window "$win" "$column" $((24 + 20 * (station - 1))) click 1
  wait_for "the channel dialog of station $station" 10 channel_dialog
  dialog=$(channel_dialog)
  xdotool mousemove --window "$dialog" 137 217 click 1
  for channel in 1 2 3 4 5 6; do xdotool mousemove --window "$dialog" 32 $((25 + 22 * (channel - 1))) click 1; done
  xdotool mousemove --window "$dialog" 527 25 click 1
  drawn_after xdotool mousemove --window "$dialog" 648 217 click 1
  wait_for "the channel dialog to close" 10 bash -c '! xdotool search --name "rdier for"'
done
# Keys go to the active window (xdotool sends them to others as synthetic
# events, which Qt leaves aside).
xdotool windowactivate --sync "$win"
drawn_after xdotool key Home
from=$(wc -l <"$log")
for _ in $(seq "$steps"); do drawn_after xdotool key Right; done

median() { sort -n | awk '{ a[NR] = $1 } END { print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2 }'; }
lines=$(tail -n +"$((from + 1))" "$log" | grep "tegning")
size=$(sed -n '1s/.*gentegning \([0-9x]*\):.*/\1/p' <<<"$lines")
drawing=$(sed 's/.*tegning \([0-9.]*\) ms.*/\1/' <<<"$lines" | median)
copying=$(sed 's/.*kopiering \([0-9.]*\) ms.*/\1/' <<<"$lines" | median)
echo "window:   $size pixels, 3 stations x (6 channels + 1 input), 12 weeks"
echo "one step: median drawing $drawing ms, copying $copying ms over $steps steps"
