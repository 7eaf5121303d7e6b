#!/usr/bin/env bash
# The program on a Wayland session: the real program on the demo
# installation in a private sway session (tests/gui/wayland-session.sh),
# driven with sway's seat commands and read back from sway's window tree and
# the program's value-box log (KURVATO_READOUT_LOG).
#
#   wayland-checks.sh PROGRAM DEMO_GENERATOR SESSION WIDTHxHEIGHT
#
# SESSION is
#   native     a Wayland session without X (no DISPLAY): the program's
#              windows are Wayland windows
#   xwayland   a Wayland session that offers XWayland (DISPLAY beside
#              WAYLAND_DISPLAY): the program's windows go through X
# Either way, with the platform left to the program's own choice: a rest on
# the plot shows the value box beside the pointer; one step onto a station
# button hides it, and a click there opens the channel dialog without the
# box coming back; after the dialog's OK the time-axis and Y windows open
# and close; the box shows again on a rest (the program is alive and
# answering) and follows the pointer; the statistics window (Ctrl+I) stays
# while the main window steps, Ctrl+E and Ctrl+S write through the save
# dialogs, and Ctrl+C puts the window's picture on the clipboard; closing the
# main window ends the program with status 0.
source "$(dirname "$0")/x-session.sh"
source "$(dirname "$0")/wayland-session.sh"

program=$1
demo_generator=$2
session=$3
size=$4
gap=16 # the box's distance from the pointer

case "$session" in
native) expected_shell=xdg_shell ;;
xwayland) expected_shell=xwayland ;;
*) fail "unknown session $session" ;;
esac

start_wayland_session "$size"
mkdir -m 700 "$session_dir/runtime"
XDG_RUNTIME_DIR="$session_dir/runtime" "$demo_generator" "$session_dir/demo" >/dev/null
environment=(XDG_RUNTIME_DIR="$session_dir/runtime" WAYLAND_DISPLAY="$WAYLAND_SOCKET_PATH" KURVATO_READOUT_LOG=1
    LC_ALL=C.UTF-8)
[ "$session" = xwayland ] && environment+=(DISPLAY="$XWAYLAND_DISPLAY")
cd "$session_dir/demo"
env -u DISPLAY -u QT_QPA_PLATFORM -u XAUTHORITY "${environment[@]}" "$program" >"$session_dir/program.log" 2>&1 &
program_pid=$!
session_pids+=("$program_pid")

# --- reading the program -----------------------------------------------------

# Every wait fails at once when the program has ended.
wait_alive() {
    local what=$1 seconds=$2
    shift 2
    wait_while_running "$what" "$program_pid" "$seconds" "$@"
}

readout_lines() { grep 'værdiboks' "$session_dir/program.log" || true; }
shown_count() { readout_lines | grep -c 'værdiboks vist' || true; }

last_readout() {
    LAST_SEEN=$(readout_lines | tail -n1)
    echo "$LAST_SEEN"
}

box_hidden() { [[ $(last_readout) == *'værdiboks skjult'* ]]; }

# box_beside X Y: the box shows the values at (X, Y) of the main window,
# right of and below the pointer.
box_beside() {
    [[ $(last_readout) == *"værdiboks vist ved markøren $1,$2 på $(($1 + gap)),$(($2 + gap)) "* ]]
}

process_ended() { ! kill -0 "$program_pid" 2>/dev/null; }

# pointer_at X Y: the pointer to (X, Y) of the main window.
pointer_at() { pointer_to $((main_x + $1)) $((main_y + $2)); }

# rest_at WHAT X Y: the pointer comes to rest at (X, Y) of the main window
# until the value box shows there, as a person moves the mouse again when a
# window that came up or went away (a notice, a dialog closing) took the
# first rest from the plot; fails after 20 s or when the program has ended.
rest_at() {
    local what=$1 x=$2 y=$3 deadline=$((SECONDS + 20)) next
    while ((SECONDS < deadline)); do
        pointer_at $((x - 1)) "$y"
        pointer_at "$x" "$y"
        next=$((SECONDS + 4))
        while ((SECONDS < next)); do
            box_beside "$x" "$y" && return 0
            process_ended && fail_with_logs "the process ended while waiting for $what"
            sleep 0.05
        done
    done
    fail_with_logs "timed out after 20s waiting for $what (last seen: $(last_readout))"
}

# --- the session -------------------------------------------------------------

# The demo has two years of data: the year dialog comes first.
wait_alive "the year dialog" 30 window_shown 'Vælg årstal'
press_key Return
wait_alive "the main window" 30 window_shown 'BRONDAVIKS KURVATO'
read_window 'BRONDAVIKS KURVATO'
main_x=$WINDOW_X
main_y=$WINDOW_Y
main_width=$WINDOW_WIDTH
main_height=$WINDOW_HEIGHT
main_id=$WINDOW_ID
[ "$WINDOW_SHELL" = "$expected_shell" ] \
    || fail "on the $session session the main window is an $WINDOW_SHELL window, not $expected_shell"
echo "ok: on the $session session the main window is an $WINDOW_SHELL window"

rest_at "the value box after a rest on the plot" 400 300
echo "ok: after a rest on the plot the value box shows beside the pointer"

# The station buttons stand at the window's right edge, the first at the top.
pointer_at $((main_width - 35)) 20
wait_alive "the value box to go on the station button" 20 box_hidden
shown=$(shown_count)
pointer_click
wait_alive "the channel dialog" 20 window_shown 'Vis måleværdier for'
box_hidden && [ "$(shown_count)" = "$shown" ] || fail "the value box came back: $(last_readout)"
echo "ok: one step onto a station button hides the box; its click opens the channel dialog"

read_window 'Vis måleværdier for'
pointer_to $((WINDOW_X + 648)) $((WINDOW_Y + 217))
pointer_click
wait_alive "the channel dialog to close on OK" 20 window_gone 'Vis måleværdier for'
# The time-axis and Y windows, which the program places beside its main
# window where it may, open and close; their command buttons stand at the
# window's right edge, measured from its bottom.
for dialog in TidsAkse:179 Y-aksen:201; do
    title=${dialog%:*}
    pointer_at $((main_width - 35)) $((main_height - ${dialog#*:} + 10))
    pointer_click
    wait_alive "the $title window" 20 window_shown "$title"
    read_window "$title"
    swaymsg "[con_id=$WINDOW_ID] kill" >/dev/null
    wait_alive "the $title window to close" 20 window_gone "$title"
done
echo "ok: the time-axis and Y windows open and close"

rest_at "the value box after a rest once the dialogs have gone" 300 250
pointer_at 360 290
wait_alive "the value box to follow the pointer" 20 box_beside 360 290
echo "ok: the program answers after its dialogs; the value box follows the pointer"

# The keys for numbers and pictures out, on the focused main window; the
# files are named by typing into the save dialogs.
focus_main() { swaymsg "[con_id=$main_id] focus" >/dev/null; }
save_through() {
    local key=$1 title=$2 file=$3
    focus_main
    press_key "$key"
    wait_alive "the dialog $title from $key" 20 window_shown "$title"
    read_window "$title"
    swaymsg "[con_id=$WINDOW_ID] focus" >/dev/null
    press_key ctrl+a
    DISPLAY=$HOST_DISPLAY xdotool type "$file"
    press_key Return
    wait_alive "$file from $key" 20 test -s "$file"
    wait_alive "the dialog $title to close" 20 window_gone "$title"
}
clipboard_picture_is() {
    env "${environment[@]}" timeout 5 wl-paste --type image/png >"$session_dir/clipboard.png" || return 1
    LAST_SEEN=$(png_size "$session_dir/clipboard.png")
    [ "$LAST_SEEN" = "$1" ]
}
need_tools wl-paste timeout od
focus_main
press_key ctrl+i
wait_alive "the statistics window" 20 window_shown Statistik
save_through ctrl+e 'Gem som' "$session_dir/window.csv"
focus_main
press_key Left
save_through ctrl+e 'Gem som' "$session_dir/stepped.csv"
before=$(sed -n 2p "$session_dir/window.csv" | cut -d';' -f2)
after=$(sed -n 2p "$session_dir/stepped.csv" | cut -d';' -f2)
[ -n "$before" ] && [ "$before" != "$after" ] && window_shown Statistik \
    || fail "beside the statistics window the main window did not step ('$before', then '$after')"
echo "ok: Ctrl+I opens the statistics window; the main window steps beside it; Ctrl+E writes the CSV"
# The inside as laid out now, which the compositor may have changed since.
read_window 'BRONDAVIKS KURVATO'
inside="${WINDOW_WIDTH}x$WINDOW_HEIGHT"
save_through ctrl+s 'Gem graf som' "$session_dir/graf.png"
[ "$(png_size "$session_dir/graf.png")" = "$inside" ] \
    || fail "Ctrl+S saved a PNG of '$(png_size "$session_dir/graf.png")', not of the $inside inside"
focus_main
press_key ctrl+c
wait_alive "a PNG of the $inside inside on the clipboard" 20 clipboard_picture_is "$inside"
echo "ok: Ctrl+S saves a PNG and Ctrl+C copies a picture of the $inside inside"

swaymsg "[con_id=$main_id] kill" >/dev/null
wait_for "the program to end when its main window is closed" 20 process_ended
status=0
wait "$program_pid" || status=$?
((status == 0)) || fail "the program ended with status $status"
! grep -q 'fatal error' "$session_dir/program.log" || fail "the program reported: $(grep 'fatal error' "$session_dir/program.log")"
echo "ok: closing the main window ends the program with status 0"
