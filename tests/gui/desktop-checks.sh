#!/usr/bin/env bash
# The main window on the desktops users have: panels that reserve space at
# the top and bottom, a panel added while the program runs, and two
# monitors with the primary one on the right; under the window manager
# KURVATO_WM (openbox or xfwm4). The real program on the demo installation,
# driven with xdotool and read back with xprop and xwininfo.
#
#   desktop-checks.sh PROGRAM DEMO_GENERATOR PANEL_PROGRAM LAYOUT WIDTHxHEIGHT
#
# LAYOUT is one of
#   panels        a 32-pixel top panel and a 48-pixel bottom panel
#   panel-added   a bare screen, then a 48-pixel bottom panel while the
#                 program runs
#   two-monitors  two monitors of WIDTHxHEIGHT side by side, the primary on
#                 the right with a 44-pixel bottom panel; moved onto the
#                 left one, the window fills that one
# In each the framed main window fills the work area, the command buttons
# and the station buttons answer clicks, and the picture the JPG button
# saves is the window's inside: the graph, its time labels and its footer
# are laid out on what the user sees.
source "$(dirname "$0")/x-session.sh"

program=$1
demo_generator=$2
export KURVATO_TEST_PANEL=$3
layout=$4
size=$5
monitor_width=${size%x*}
monitor_height=${size#*x}

case "$layout" in
two-monitors) start_x_session "$((2 * monitor_width))x$monitor_height" ;;
*) start_x_session "$size" ;;
esac
primary_x=0
case "$layout" in
panels)
    start_panel top 32
    start_panel bottom 48
    ;;
two-monitors)
    set_monitors "links:0:$monitor_width" "*hoejre:$monitor_width:$monitor_width"
    primary_x=$monitor_width
    start_panel bottom 44 "$primary_x" "$monitor_width"
    ;;
panel-added) ;;
*) fail "unknown layout $layout" ;;
esac

"$demo_generator" "$session_dir/demo" >/dev/null
cd "$session_dir/demo"
"$program" >"$session_dir/program.log" 2>&1 &
program_pid=$!
session_pids+=("$program_pid")

visible_window() { xdotool search --onlyvisible --name "$1" | head -n1; }
window_gone() { [ -z "$(xdotool search --onlyvisible --name "$1")" ]; }
process_ended() { ! kill -0 "$program_pid" 2>/dev/null; }

# The work area on the primary monitor: the desktop's work area (the
# screen less the panels) within the primary monitor's columns.
work_area() {
    local x y w h
    read -r x y w h < <(xprop -root _NET_WORKAREA | sed 's/.*= //; s/,//g' | cut -d' ' -f1-4)
    local left=$((x > primary_x ? x : primary_x))
    local right=$((x + w < primary_x + monitor_width ? x + w : primary_x + monitor_width))
    echo "$left $y $((right - left)) $h"
}

# The absolute X Y WIDTH HEIGHT of a window.
window_rect() {
    xwininfo -id "$1" | awk -F: '
        /Absolute upper-left X/ {x = $2 + 0} /Absolute upper-left Y/ {y = $2 + 0}
        /^ *Width/ {w = $2 + 0} /^ *Height/ {h = $2 + 0} END {print x, y, w, h}'
}

# The window manager's frame: the client's ancestor just below the root, as
# drawn. (Some window managers report frame extents that leave out part of
# their title bar.)
frame_window() {
    local id=$1 parent root
    root=$(xwininfo -root | awk '/Window id:/ {print $4}')
    for _ in 1 2 3 4 5 6 7 8; do
        parent=$(xwininfo -tree -id "$id" | awk '/Parent window id:/ {print $4}')
        [ -z "$parent" ] || [ "$((parent))" = "$((root))" ] && break
        id=$parent
    done
    echo "$id"
}

# CLIENT_X CLIENT_Y CLIENT_W CLIENT_H and FRAME, the frame around it.
read_window() {
    read -r CLIENT_X CLIENT_Y CLIENT_W CLIENT_H < <(window_rect "$1")
    FRAME=$(window_rect "$(frame_window "$1")")
    LAST_SEEN="frame $FRAME, inside $CLIENT_X $CLIENT_Y $CLIENT_W $CLIENT_H, work area $(work_area)"
}

# The window has stood at one place for half a second: the window manager
# and the program are done placing it (a busy machine may take a moment).
still_at=""
still_since=0
stands_still() {
    local now
    now=$(window_rect "$1")
    if [ "$now" != "$still_at" ]; then
        still_at=$now
        still_since=${EPOCHREALTIME/./}
        return 1
    fi
    ((${EPOCHREALTIME/./} - still_since >= 500000))
}

# Reads the window afresh once it stands still on the work area.
settle_on_work_area() {
    wait_for "the main window to stand still" 20 stands_still "$main"
    wait_for "the framed main window to fill the work area" 20 frame_fills_work_area "$main"
}

frame_fills_work_area() {
    read_window "$1"
    [ "$FRAME" = "$(work_area)" ]
}

# A click at (X, Y) of the main window's inside, which must lie in the
# work area: nothing the user needs is under a panel or off the screen.
click_inside() {
    local x=$1 y=$2 wx wy ww wh
    read -r wx wy ww wh < <(work_area)
    local rx=$((CLIENT_X + x)) ry=$((CLIENT_Y + y))
    ((rx >= wx && ry >= wy && rx < wx + ww && ry < wy + wh)) \
        || fail "($x, $y) of the window, at ($rx, $ry) on the screen, lies outside the work area $wx $wy $ww $wh"
    xdotool mousemove "$rx" "$ry" click 1
}

# The width and height in a JPEG's start-of-frame segment.
jpeg_size() {
    local hex
    hex=$(od -An -tx1 -v "$1" | tr -d ' \n')
    hex=${hex#*ffc0}
    echo "$((16#${hex:10:4}))x$((16#${hex:6:4}))"
}

# --- the checks ----------------------------------------------------------------

wait_for "the year dialog" 30 active_title_matches 'Vælg årstal'
xdotool key Return
wait_for "the main window" 30 active_title_matches 'BRONDAVIKS KURVATO'
main=$(xdotool getactivewindow)

if [ "$layout" = panel-added ]; then
    wait_for "the framed main window to fill the screen" 20 frame_fills_work_area "$main"
    echo "ok: main window $FRAME on the bare screen"
    start_panel bottom 48
fi
wait_for "the framed main window to fill the work area" 20 frame_fills_work_area "$main"
echo "ok: main window with frame $FRAME fills the work area $(work_area) (${KURVATO_WM:-openbox}, $layout)"

# The column of buttons: the first station button at the top; the command
# buttons measured from the bottom of the inside.
settle_on_work_area
column_x=$((CLIENT_W - 35))
click_inside "$column_x" 20
wait_for "the channel dialog from the first station button" 20 active_title_matches "Vis måleværdier for"
# Its OK button.
xdotool mousemove --window "$(xdotool getactivewindow)" 648 217 click 1
wait_for "the channel dialog to close" 20 window_gone 'Vis måleværdier for'
for button in "TidsAkse 179" "Y-aksen 201"; do
    title=${button% *}
    settle_on_work_area
    click_inside "$column_x" $((CLIENT_H - ${button#* } + 10))
    wait_for "$title" 20 visible_window "$title"
    wmctrl -i -c "$(visible_window "$title")"
    wait_for "$title to close" 20 window_gone "$title"
done
echo "ok: the station and command buttons answer clicks inside the work area"

# JPG, the lowest button: its picture is the graph as laid out on the inside.
settle_on_work_area
click_inside "$column_x" $((CLIENT_H - 69 + 10))
wait_for "the save dialog of the JPG button" 20 visible_window 'Gem'
dialog=$(visible_window 'Gem')
# Asked again while it is not active: a busy window manager may take the
# first request before the dialog is mapped (and --sync would then wait
# without end).
dialog_active() {
    [ "$(xdotool getactivewindow 2>/dev/null)" = "$dialog" ] && return 0
    xdotool windowactivate "$dialog" 2>/dev/null || true
    return 1
}
wait_for "the save dialog to become active" 20 dialog_active
xdotool key ctrl+a type "$session_dir/vindue.jpg"
xdotool key Return
wait_for "the window's picture" 20 test -s "$session_dir/vindue.jpg"
picture=$(jpeg_size "$session_dir/vindue.jpg")
[ "$picture" = "${CLIENT_W}x${CLIENT_H}" ] \
    || fail "the JPG button saved a $picture picture of a ${CLIENT_W}x${CLIENT_H} window"
echo "ok: the JPG button lies in the work area and saves the $picture inside"

if [ "$layout" = two-monitors ]; then
    # Moved by the user onto the other monitor, it fills that one.
    xdotool windowmove "$main" 100 100
    primary_x=0
    wait_for "the main window to fill the left monitor's work area" 20 frame_fills_work_area "$main"
    echo "ok: moved onto the other monitor, the main window fills its work area $FRAME"
fi

wmctrl -i -c "$main"
wait_for "the program to end when its main window is closed" 20 process_ended
wait "$program_pid" || fail "the program ended with status $?"
