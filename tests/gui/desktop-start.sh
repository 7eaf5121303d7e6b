#!/usr/bin/env bash
# The program as the desktop menu starts it: no parameters, in a folder that
# holds no installation (as the home folder), on a private X server with the
# openbox window manager. The home and settings folders are the test's own.
#
#   desktop-start.sh PROGRAM DEMO_GENERATOR DESKTOP_ENTRY WIDTHxHEIGHT
#
# The folder chooser appears; a folder without an installation is explained
# and the chooser comes back; the demo folder chosen opens the viewer, whose
# main window has an icon and the WM_CLASS that the entry's StartupWMClass
# names. A second start goes straight to the demo, remembered. With the
# remembered folder gone the chooser comes back, and Annuller ends the
# program.
source "$(dirname "$0")/x-session.sh"

program=$1
demo_generator=$2
entry=$3
size=$4

start_x_session "$size"
"$demo_generator" "$session_dir/demo" >/dev/null
mkdir -p "$session_dir/home" "$session_dir/empty" "$session_dir/config"
export HOME="$session_dir/home" XDG_CONFIG_HOME="$session_dir/config"

process_ended() { ! kill -0 "$program_pid" 2>/dev/null; }

start_from_menu() {
    (cd "$session_dir/empty" && exec "$program") >>"$session_dir/program.log" 2>&1 &
    program_pid=$!
    session_pids+=("$program_pid")
}

# choose_folder FOLDER: types FOLDER into the folder chooser and accepts it.
choose_folder() {
    wait_for "the folder chooser" 30 active_title_matches '^Vælg mappen med målingerne$'
    xdotool key ctrl+a type "$1"
    xdotool key Return
}

wait_for_main_window() {
    # The demo has two years of data: the year dialog comes first.
    wait_for "the year dialog" 30 active_title_matches 'Vælg årstal'
    xdotool key Return
    wait_for "the main window" 30 active_title_matches 'BRONDAVIKS KURVATO'
    main=$(xdotool getactivewindow)
}

program_ends() {
    wait_for "the program to end" 20 process_ended
    wait "$program_pid" || fail "the program ended with status $?"
}

check_desktop_identity() {
    local class wm_class
    class=$(sed -n 's/^StartupWMClass=//p' "$entry")
    [ -n "$class" ] || fail "$entry names no StartupWMClass"
    wm_class=$(xprop -id "$main" WM_CLASS)
    grep -q ", \"$class\"\$" <<<"$wm_class" || fail "the main window's $wm_class is not the entry's $class"
    # grep -c reads the whole picture: an early end would break xprop's pipe.
    (($(xprop -id "$main" _NET_WM_ICON | grep -c 'Icon (') > 0)) || fail "the main window has no icon"
    echo "ok: the main window has an icon and the class $class that the desktop entry names"
}

start_from_menu
choose_folder "$session_dir/empty"
wait_for "the explanation of a folder without an installation" 20 active_title_matches '^Information$'
xdotool key Return
choose_folder "$session_dir/demo"
wait_for_main_window
echo "ok: started from an empty folder, the folder chooser leads to the viewer"
check_desktop_identity
wmctrl -i -c "$main"
program_ends

start_from_menu
wait_for_main_window
xdotool getwindowname "$main" | grep -qF "$session_dir/demo/" \
    || fail "the second start shows another folder: $(xdotool getwindowname "$main")"
echo "ok: the second start goes straight to the folder chosen"
wmctrl -i -c "$main"
program_ends

mv "$session_dir/demo" "$session_dir/moved"
start_from_menu
wait_for "the folder chooser, the remembered folder being gone" 30 \
    active_title_matches '^Vælg mappen med målingerne$'
xdotool key Escape
program_ends
echo "ok: with the remembered folder gone the chooser comes back, and Annuller ends the program"
