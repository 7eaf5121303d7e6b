#!/usr/bin/env bash
# The viewer's windows as a user meets them: the real program on the demo
# installation, on a private X server of the given size with the openbox
# window manager, driven from outside with xdotool and read back with
# xprop and xwininfo.
#
#   window-checks.sh PROGRAM DEMO_GENERATOR CHECK WIDTHxHEIGHT
#
# CHECK is one of
#   session    the framed main window fills the screen; the time-axis and Y
#              dialogs come back where they were; the channel dialog comes
#              back when minimised; the accumulated-flow dialog and its
#              message stay above the main window after a refused entry;
#              that dialog stays above the channel dialog through clicks in
#              it (also in one opened anew) and above the main window after
#              it closes; closing the main window with that dialog open
#              ends the program
#   about      the about box, opened by a click on the start picture, lies
#              on the screen, centred, above the start picture
#   question   started with too many parameters, the question stands centred
#              on the screen, and Annuller ends the program
#   exports    the main window's keys for numbers and pictures out: Ctrl+I
#              opens the statistics window beside a main window that still
#              steps; Ctrl+E writes the window's CSV through the save dialog;
#              Ctrl+S writes PNG, PDF and SVG by the name's suffix; Ctrl+C
#              puts the window's picture on the clipboard
# The window manager is KURVATO_WM's (openbox unless it names another).
source "$(dirname "$0")/x-session.sh"

program=$1
demo_generator=$2
check=$3
size=$4
screen_width=${size%x*}
screen_height=${size#*x}

start_x_session "$size"
"$demo_generator" "$session_dir/demo" >/dev/null
cd "$session_dir/demo"
parameters=()
[ "$check" = question ] && parameters=(en to tre)
"$program" "${parameters[@]}" >"$session_dir/program.log" 2>&1 &
program_pid=$!
session_pids+=("$program_pid")

# --- reading the screen ------------------------------------------------------

visible_window() { xdotool search --onlyvisible --name "$1" | head -n1; }
window_gone() { [ -z "$(xdotool search --onlyvisible --name "$1")" ]; }

# FRAME_LEFT FRAME_TOP FRAME_RIGHT FRAME_BOTTOM of a window, frame included.
read_frame() {
    local id=$1 x y w h left right top bottom
    eval "$(xwininfo -id "$id" | awk -F: '
        /Absolute upper-left X/ {print "x=" $2+0} /Absolute upper-left Y/ {print "y=" $2+0}
        /^ *Width/ {print "w=" $2+0} /^ *Height/ {print "h=" $2+0}')"
    read -r left right top bottom < <(xprop -id "$id" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    FRAME_LEFT=$((x - ${left:-0}))
    FRAME_TOP=$((y - ${top:-0}))
    FRAME_RIGHT=$((x + w + ${right:-0}))
    FRAME_BOTTOM=$((y + h + ${bottom:-0}))
    LAST_SEEN="($FRAME_LEFT,$FRAME_TOP)-($FRAME_RIGHT,$FRAME_BOTTOM)"
}

frame_fills_screen() {
    read_frame "$1"
    [ "$FRAME_LEFT,$FRAME_TOP,$FRAME_RIGHT,$FRAME_BOTTOM" = "0,0,$screen_width,$screen_height" ]
}

frame_inside_screen() {
    read_frame "$1"
    ((FRAME_LEFT >= 0 && FRAME_TOP >= 0 && FRAME_RIGHT <= screen_width && FRAME_BOTTOM <= screen_height))
}

# Centred within a title bar's height (the frame is not known before the
# window is shown).
frame_centred() {
    read_frame "$1"
    local dx=$((FRAME_LEFT + FRAME_RIGHT - screen_width)) dy=$((FRAME_TOP + FRAME_BOTTOM - screen_height))
    ((dx * dx <= 32 * 32 && dy * dy <= 32 * 32))
}

frame_is() {
    [ "$(frame_text "$1")" = "$2" ]
}

frame_text() {
    read_frame "$1"
    echo "($FRAME_LEFT,$FRAME_TOP)-($FRAME_RIGHT,$FRAME_BOTTOM)"
}

# The window manager's stacking order, bottom first, as decimal ids.
stacking() {
    xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,/ /g' | xargs -n1 printf '%d\n' 2>/dev/null
}

# above UPPER LOWER: UPPER is stacked above LOWER.
above() {
    local order
    order=$(stacking)
    local upper_at lower_at
    upper_at=$(grep -n -x "$1" <<<"$order" | cut -d: -f1)
    lower_at=$(grep -n -x "$2" <<<"$order" | cut -d: -f1)
    [ -n "$upper_at" ] && [ -n "$lower_at" ] && ((upper_at > lower_at))
}

is_normal_state() { xprop -id "$1" WM_STATE | grep -q 'window state: Normal'; }
process_ended() { ! kill -0 "$program_pid" 2>/dev/null; }

# click WINDOW X Y: a left click at (X, Y) inside the window.
click() { xdotool mousemove --window "$1" "$2" "$3" click 1; }

# --- start -------------------------------------------------------------------

wait_for_main_window() {
    # The demo has two years of data: the year dialog comes first.
    wait_for "the year dialog" 30 active_title_matches 'Vælg årstal'
    xdotool key Return
    wait_for "the main window" 30 active_title_matches 'BRONDAVIKS KURVATO'
    main=$(xdotool getactivewindow)
}

# Places on the main window, in its own coordinates, as the program lays
# them out on its inside: the button column and the command buttons
# measured from the bottom.
inside_size() { xwininfo -id "$main" | awk -F: '/^ *Width/ {w = $2 + 0} /^ *Height/ {h = $2 + 0} END {print w, h}'; }
station_button_1() {
    local w h
    read -r w h < <(inside_size)
    echo $((w - 35)) 20
}
command_button() {
    local w h
    read -r w h < <(inside_size)
    echo $((w - 35)) $((h - $1 + 10))
}

# --- the checks --------------------------------------------------------------

check_main_window_fills_screen() {
    wait_for "the framed main window to fill the ${size} screen" 20 frame_fills_screen "$main"
    echo "ok: main window with frame $(frame_text "$main") on ${size}"
}

# A tool dialog opened by a command button, closed by the window manager and
# opened again, comes back where it was.
check_dialog_keeps_place() {
    local title=$1 from_bottom=$2 first again dialog
    click "$main" $(command_button "$from_bottom")
    wait_for "$title" 20 visible_window "$title"
    dialog=$(visible_window "$title")
    wait_for "$title to be framed" 20 xprop -id "$dialog" _NET_FRAME_EXTENTS
    first=$(frame_text "$dialog")
    wmctrl -i -c "$dialog"
    wait_for "$title to close" 20 window_gone "$title"
    click "$main" $(command_button "$from_bottom")
    wait_for "$title again" 20 visible_window "$title"
    dialog=$(visible_window "$title")
    # The window manager may settle the window in steps: wait for the place.
    wait_for "$title at $first" 10 frame_is "$dialog" "$first"
    wmctrl -i -c "$dialog"
    wait_for "$title to close" 20 window_gone "$title"
    echo "ok: $title comes back at $first"
}

check_accumulated_flow_dialog() {
    click "$main" $(station_button_1)
    wait_for "the channel dialog" 20 active_title_matches 'Vis måleværdier for'
    local channels acc box
    channels=$(xdotool getactivewindow)

    # Minimised from the window manager, it comes straight back.
    xdotool windowminimize "$channels"
    wait_for "the minimised channel dialog to come back" 20 is_normal_state "$channels"
    wait_for "the channel dialog to be active again" 20 active_title_matches 'Vis måleværdier for'
    echo "ok: the channel dialog cannot stay minimised"

    # "Acc Flow" of the first channel ("Flow ud").
    click "$channels" 125 25
    wait_for "the accumulated-flow dialog" 20 active_title_matches 'akumuleret Flow'
    acc=$(xdotool getactivewindow)
    click "$acc" 220 35
    xdotool key ctrl+a type 'abc'
    click "$acc" 324 68
    # A message box takes the program's name as its caption.
    wait_for "the offset error message" 20 active_title_matches '^Kurvato$'
    box=$(xdotool getactivewindow)
    xprop -id "$box" WM_TRANSIENT_FOR | grep -qi "$(printf '0x%x' "$acc")" \
        || fail "the offset error message is not the accumulated-flow dialog's own: $(xprop -id "$box" WM_TRANSIENT_FOR)"
    xdotool key Return
    wait_for "the accumulated-flow dialog to be active after the message" 20 active_title_matches 'akumuleret Flow'
    # A click in the channel dialog must not bury it under the main window.
    click "$channels" 600 100
    wait_for "the channel dialog to take the click" 20 active_title_matches 'Vis måleværdier for'
    above "$acc" "$main" || fail "the accumulated-flow dialog went below the main window: $(stacking | tr '\n' ' ')"
    echo "ok: after a refused entry the accumulated-flow dialog stays above the main window"
    check_accumulated_flow_above_channels "$acc" "$channels"

    # OK in the channel dialog; the accumulated-flow dialog stays open.
    click "$channels" 648 217
    wait_for "the channel dialog to close" 20 window_gone 'Vis måleværdier for'
    click "$main" 100 100
    wait_for "the main window to take the click" 20 active_title_matches 'BRONDAVIKS KURVATO'
    is_normal_state "$acc" || fail "the accumulated-flow dialog closed with the channel dialog"
    above "$acc" "$main" || fail "a click on the main window buried the accumulated-flow dialog: $(stacking | tr '\n' ' ')"
    wait_for "the main window to own the accumulated-flow dialog" 10 owned_by "$acc" "$main"
    echo "ok: the accumulated-flow dialog stays above the main window after the channel dialog"
    check_accumulated_flow_beside_new_channels "$acc"

    wmctrl -i -c "$main"
    wait_for "the program to end when its main window is closed" 20 process_ended
    wait "$program_pid" || fail "the program ended with status $?"
    echo "ok: closing the main window with the accumulated-flow dialog open ends the program"
}

# owned_by WINDOW OWNER: the window manager is told OWNER owns WINDOW.
owned_by() {
    LAST_SEEN=$(xprop -id "$1" WM_TRANSIENT_FOR)
    grep -qi "window id # $(printf '0x%x' "$2")\$" <<<"$LAST_SEEN"
}

# ACC CHANNELS: the accumulated-flow dialog is usable beside the channel
# dialog; clicks in the channel dialog ("Fed Graf", an empty place) raise
# it, but never over the accumulated-flow dialog. Ends with the channel
# dialog active.
check_accumulated_flow_above_channels() {
    local acc=$1 channels=$2 place
    click "$acc" 220 35
    wait_for "the accumulated-flow dialog to take a click beside the channel dialog" 20 \
        active_title_matches 'akumuleret Flow'
    for place in "130 8" "600 100"; do
        click "$channels" $place
        wait_for "the channel dialog to take the click at $place" 20 active_title_matches 'Vis måleværdier for'
        # The window manager may raise the channel dialog over it for a
        # moment; the program then raises it again.
        wait_for "the accumulated-flow dialog above the channel dialog after a click at $place" 5 \
            above "$acc" "$channels"
    done
    # Window managers that keep a dialog above its owner need no more.
    wait_for "the channel dialog to own the accumulated-flow dialog" 10 owned_by "$acc" "$channels"
    echo "ok: clicks in the channel dialog leave the accumulated-flow dialog above it"
}

# ACC: the accumulated-flow dialog left open; a channel dialog opened
# anew from the first station's button takes it over while it is open.
check_accumulated_flow_beside_new_channels() {
    local acc=$1 channels
    click "$main" $(station_button_1)
    wait_for "the channel dialog again" 20 active_title_matches 'Vis måleværdier for'
    channels=$(xdotool getactivewindow)
    check_accumulated_flow_above_channels "$acc" "$channels"
    click "$channels" 648 217
    wait_for "the channel dialog to close again" 20 window_gone 'Vis måleværdier for'
    wait_for "the main window to own the accumulated-flow dialog again" 10 owned_by "$acc" "$main"
    echo "ok: a channel dialog opened anew keeps the accumulated-flow dialog above it"
}

check_about_box() {
    local splash about
    wait_for "the start picture" 30 bash -c "xprop -root _NET_CLIENT_LIST | grep -q '0x'"
    splash=$(xprop -root _NET_CLIENT_LIST | sed 's/.*# //; s/,.*//')
    splash=$((splash))
    click "$splash" 200 120
    wait_for "the about box" 20 visible_window '^Kurvato$'
    about=$(visible_window '^Kurvato$')
    wait_for "the about box to be framed" 20 xprop -id "$about" _NET_FRAME_EXTENTS
    wait_for "the about box inside the ${size} screen" 10 frame_inside_screen "$about"
    wait_for "the about box centred on the ${size} screen" 10 frame_centred "$about"
    above "$about" "$splash" || fail "the about box lies under the start picture: $(stacking | tr '\n' ' ')"
    [ "$(stacking | tail -n1)" = "$about" ] || fail "a window lies over the about box: $(stacking | tr '\n' ' ')"
    echo "ok: the about box $(frame_text "$about") lies on the ${size} screen over the start picture"
    xdotool key Return
    wait_for_main_window
    wmctrl -i -c "$main"
    wait_for "the program to end when its main window is closed" 20 process_ended
}

check_start_question() {
    local question
    wait_for "the too-many-parameters question" 30 active_title_matches 'For mange parametre'
    question=$(xdotool getactivewindow)
    wait_for "the question to be framed" 20 xprop -id "$question" _NET_FRAME_EXTENTS
    wait_for "the question inside the ${size} screen" 10 frame_inside_screen "$question"
    wait_for "the question centred on the ${size} screen" 10 frame_centred "$question"
    echo "ok: the start-up question $(frame_text "$question") stands centred on the ${size} screen"
    xdotool key Escape
    wait_for "the program to end after Annuller" 20 process_ended
}

# --- numbers and pictures out ------------------------------------------------

# WINDOW is active; asked again while it is not, since a busy window manager
# may take the first request before the window is mapped.
made_active() {
    [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ] && return 0
    xdotool windowactivate "$1" 2>/dev/null || true
    return 1
}

# save_through KEY TITLE FILE: KEY on the main window opens the save dialog
# TITLE, which is given FILE by typing, as a user does.
save_through() {
    local key=$1 title=$2 file=$3 dialog
    wait_for "the main window to be active for $key" 20 made_active "$main"
    xdotool key "$key"
    wait_for "the dialog $title from $key" 20 visible_window "^$title\$"
    dialog=$(visible_window "^$title\$")
    wait_for "the dialog $title to become active" 20 made_active "$dialog"
    xdotool key ctrl+a type "$file"
    xdotool key Return
    wait_for "$file from $key" 20 test -s "$file"
    wait_for "the dialog $title to close" 20 window_gone "^$title\$"
}

starts_with() { [ "$(head -c "$(printf %s "$2" | wc -c)" "$1")" = "$2" ]; }

# The clipboard holds a PNG of SIZE (xclip asks the program for it).
clipboard_picture_is() {
    timeout 5 xclip -selection clipboard -t image/png -o >"$session_dir/clipboard.png" || return 1
    LAST_SEEN=$(png_size "$session_dir/clipboard.png")
    [ "$LAST_SEEN" = "$1" ]
}

check_export_keys() {
    local inside statistics before after suffix
    need_tools xclip timeout od

    # Ctrl+I: the statistics window stays open while the main window steps.
    xdotool key ctrl+i
    wait_for "the statistics window" 20 visible_window '^Statistik$'
    statistics=$(visible_window '^Statistik$')
    save_through ctrl+e 'Gem som' "$session_dir/window.csv"
    wait_for "the main window to be active for a step" 20 made_active "$main"
    xdotool key Left
    save_through ctrl+e 'Gem som' "$session_dir/stepped.csv"
    before=$(sed -n 2p "$session_dir/window.csv" | cut -d';' -f2)
    after=$(sed -n 2p "$session_dir/stepped.csv" | cut -d';' -f2)
    [ -n "$before" ] && [ "$before" != "$after" ] \
        || fail "the main window did not step beside the statistics window: its data start at '$before', then '$after'"
    [ "$(visible_window '^Statistik$')" = "$statistics" ] && is_normal_state "$statistics" \
        || fail "the statistics window went when the main window stepped"
    wmctrl -i -c "$statistics"
    wait_for "the statistics window to close" 20 window_gone '^Statistik$'
    echo "ok: Ctrl+I opens the statistics window; the main window steps beside it (from $before to $after)"

    # Ctrl+E: CSV for Danish spreadsheets.
    local csv="$session_dir/stepped.csv"
    starts_with "$csv" $'\xef\xbb\xbfStation;Tid;' || fail "the CSV starts with: $(head -c 40 "$csv" | od -An -c)"
    [ "$(grep -c $'\r$' "$csv")" = "$(grep -c '' "$csv")" ] \
        && [ "$(tail -c 2 "$csv" | od -An -tx1 | tr -d ' ')" = 0d0a ] \
        || fail "not every line of the CSV ends in CR LF"
    echo "ok: Ctrl+E writes the window's CSV with a byte-order mark, the header Station;Tid; and CR LF"

    # Ctrl+S: the format follows the name's suffix. The pictures have the
    # inside's size as laid out now: a busy window manager may have framed
    # the window only after the checks above began.
    inside=$(inside_size | tr ' ' x)
    for suffix in png pdf svg; do
        save_through ctrl+s 'Gem graf som' "$session_dir/graf.$suffix"
    done
    [ "$(png_size "$session_dir/graf.png")" = "$inside" ] \
        || fail "Ctrl+S saved a PNG of '$(png_size "$session_dir/graf.png")', not of the ${inside} inside"
    starts_with "$session_dir/graf.pdf" '%PDF' || fail "graf.pdf is no PDF: $(head -c 16 "$session_dir/graf.pdf")"
    grep -q '<svg' "$session_dir/graf.svg" || fail "graf.svg is no SVG: $(head -c 80 "$session_dir/graf.svg")"
    echo "ok: Ctrl+S saves a PNG of the ${inside} inside, a PDF and an SVG"

    # Ctrl+C: the picture on the clipboard, read back as another program would.
    wait_for "the main window to be active for Ctrl+C" 20 made_active "$main"
    xdotool key ctrl+c
    wait_for "a PNG of the ${inside} inside on the clipboard" 20 clipboard_picture_is "$inside"
    echo "ok: Ctrl+C puts a picture of the ${inside} inside on the clipboard"

    wmctrl -i -c "$main"
    wait_for "the program to end when its main window is closed" 20 process_ended
    wait "$program_pid" || fail "the program ended with status $?"
}

case "$check" in
session)
    wait_for_main_window
    check_main_window_fills_screen
    check_dialog_keeps_place TidsAkse 179
    check_dialog_keeps_place 'Y-aksen' 201
    check_accumulated_flow_dialog
    ;;
about)
    check_about_box
    ;;
question)
    check_start_question
    ;;
exports)
    wait_for_main_window
    check_export_keys
    ;;
*)
    fail "unknown check $check"
    ;;
esac
