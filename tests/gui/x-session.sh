# A private X server with a window manager for the window tests, and the
# waits they need. Sourced by the test scripts; every wait polls a condition
# and gives up after a timeout, so a hanging window fails the test instead of
# the run.
#
#   start_x_session 1366x768   Xvfb on a free display with a window manager
#                              (KURVATO_WM: openbox, the default, or xfwm4,
#                              XFCE's); sets DISPLAY
#   set_monitors L:X:W *R:X:W  divides the screen into side-by-side monitors
#                              (a leading * marks the primary one)
#   start_panel top|bottom H [X W]   a panel that reserves H pixels
#   wait_for "what" SECONDS command...   polls until the command succeeds
#   active_title_matches PATTERN         the active window's title matches
#   fail "message"                       prints it and ends the test with 1
#   png_size FILE                        WIDTHxHEIGHT of a PNG file
# Everything started here is stopped when the test script exits.

set -euo pipefail

session_dir=$(mktemp -d "${TMPDIR:-/tmp}/kurvato-gui.XXXXXX")
session_pids=()

stop_x_session() {
    local pid
    for ((i = ${#session_pids[@]} - 1; i >= 0; i--)); do
        pid=${session_pids[i]}
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$session_dir"
}
trap stop_x_session EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

need_tools() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/install-deps.sh installs it)"
    done
}

# wait_for WHAT SECONDS COMMAND...: runs COMMAND every 50 ms until it succeeds.
wait_for() {
    local what=$1 seconds=$2
    shift 2
    local deadline=$((SECONDS + seconds))
    # A condition may leave what it last saw here, for the failure message.
    LAST_SEEN=""
    until "$@" >/dev/null 2>&1; do
        ((SECONDS < deadline)) || fail "timed out after ${seconds}s waiting for $what${LAST_SEEN:+ (last seen: $LAST_SEEN)}"
        sleep 0.05
    done
}

# active_title_matches PATTERN: the active window's title matches PATTERN
# (grep). The active window's title and those of the shown windows are left
# in LAST_SEEN, so a wait that times out says what had the focus instead.
active_title_matches() {
    local title
    title=$(xdotool getactivewindow getwindowname 2>/dev/null) || title="(none)"
    LAST_SEEN="active: $title; shown: $(xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null | paste -sd "|" || true)"
    grep -q -- "$1" <<<"$title"
}

# WIDTHxHEIGHT of a PNG file, from its header; nothing when it is no PNG.
png_size() {
    local hex
    hex=$(od -An -tx1 -N24 -v "$1" | tr -d ' \n')
    [ "${hex:0:16}" = 89504e470d0a1a0a ] || return 0
    echo "$((16#${hex:32:8}))x$((16#${hex:40:8}))"
}

wm_ready() {
    xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id #'
}

# The test panel program (tests/gui/StrutPanel.cpp), found beside the
# program under test unless KURVATO_TEST_PANEL names it.
start_panel() {
    local panel=${KURVATO_TEST_PANEL:-}
    [ -x "$panel" ] || fail "the test panel program is not built (KURVATO_TEST_PANEL=$panel)"
    "$panel" "$@" >"$session_dir/panel-$1.out" 2>&1 &
    session_pids+=($!)
    wait_while_running "the $1 panel" $! 20 grep -q ready "$session_dir/panel-$1.out"
}

# set_monitors NAME:X:WIDTH...: RandR monitors side by side over the whole
# height of the screen, as a laptop with a second monitor has them.
set_monitors() {
    local monitor name x width height
    height=$(xdpyinfo | awk '/dimensions:/ {split($2, d, "x"); print d[2]}')
    for monitor in "$@"; do
        IFS=: read -r name x width <<<"$monitor"
        xrandr --setmonitor "$name" "$width/$((width / 4))x$height/$((height / 4))+$x+0" none \
            || fail "xrandr cannot set the monitor $monitor"
    done
}

# A window manager of the desktops users have. xfwm4 reads its settings
# over a session bus of its own.
start_window_manager() {
    case "${KURVATO_WM:-openbox}" in
    openbox)
        openbox --sm-disable --config-file /etc/xdg/openbox/rc.xml \
            >"$session_dir/wm.log" 2>&1 {start_lock}>&- &
        session_pids+=($!)
        ;;
    xfwm4)
        need_tools xfwm4 dbus-daemon
        local bus
        bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=1 {start_lock}>&-) \
            || fail "no session bus for xfwm4"
        DBUS_SESSION_BUS_ADDRESS=$(head -n1 <<<"$bus")
        export DBUS_SESSION_BUS_ADDRESS
        session_pids+=("$(tail -n1 <<<"$bus")")
        NO_AT_BRIDGE=1 xfwm4 --compositor=off --sm-client-disable \
            >"$session_dir/wm.log" 2>&1 {start_lock}>&- &
        session_pids+=($!)
        ;;
    *) fail "unknown window manager KURVATO_WM=$KURVATO_WM" ;;
    esac
    wait_while_running "${KURVATO_WM:-openbox} to manage the screen $DISPLAY" $! 20 wm_ready
}

# On a failed start the logs of the server and the window manager go with
# the message, so a failure in CI can be read without a rerun.
fail_with_logs() {
    local log
    for log in "$session_dir/xvfb.log" "$session_dir/wm.log"; do
        [ -s "$log" ] && { echo "--- ${log##*/}"; tail -n 20 "$log"; } >&2
    done
    fail "$@"
}

# wait_while_running WHAT PID SECONDS COMMAND...: like wait_for, but fails at
# once, with the logs, when the process PID has ended.
wait_while_running() {
    local what=$1 pid=$2 seconds=$3
    shift 3
    local deadline=$((SECONDS + seconds))
    until "$@" >/dev/null 2>&1; do
        kill -0 "$pid" 2>/dev/null || fail_with_logs "the process ended while waiting for $what"
        ((SECONDS < deadline)) || fail_with_logs "timed out after ${seconds}s waiting for $what"
        sleep 0.05
    done
}

# start_xvfb WIDTHxHEIGHT: a private X server; sets XVFB_DISPLAY and holds
# the start lock (start_lock) until the caller closes it.
start_xvfb() {
    local size=$1 display_file="$session_dir/display"
    : >"$display_file"
    # Servers started at the same moment by parallel tests share a keymap
    # cache and a display search; one start at a time keeps them apart.
    # What is started while the lock is held is started without its
    # descriptor, or it would hold the lock for the whole test.
    exec {start_lock}>"${TMPDIR:-/tmp}/kurvato-gui-start.lock"
    flock -w 60 "$start_lock" || fail "another window test held the X start lock for 60s"
    # -displayfd picks a free display and writes its number once it listens;
    # -noreset keeps the root window's properties when the last client leaves.
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset \
        3>"$display_file" 2>"$session_dir/xvfb.log" {start_lock}>&- &
    session_pids+=($!)
    wait_while_running "Xvfb to start" $! 20 grep -q '[0-9]' "$display_file"
    XVFB_DISPLAY=":$(tr -dc 0-9 <"$display_file")"
}

start_x_session() {
    local size=$1
    need_tools Xvfb openbox xprop xwininfo xdotool wmctrl flock
    # The lock is held until the window manager runs.
    start_xvfb "$size"
    DISPLAY=$XVFB_DISPLAY
    export DISPLAY
    unset WAYLAND_DISPLAY QT_QPA_PLATFORM XAUTHORITY
    start_window_manager
    exec {start_lock}>&-
}
