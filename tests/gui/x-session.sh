# A private X server with a window manager for the window tests, and the
# waits they need. Sourced by the test scripts; every wait polls a condition
# and gives up after a timeout, so a hanging window fails the test instead of
# the run.
#
#   start_x_session 1366x768   Xvfb on a free display with openbox; sets DISPLAY
#   wait_for "what" SECONDS command...   polls until the command succeeds
#   fail "message"                       prints it and ends the test with 1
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

wm_ready() {
    xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id #'
}

# On a failed start the logs of the server and the window manager go with
# the message, so a failure in CI can be read without a rerun.
fail_with_logs() {
    local log
    for log in "$session_dir/xvfb.log" "$session_dir/openbox.log"; do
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

start_x_session() {
    local size=$1
    need_tools Xvfb openbox xprop xwininfo xdotool wmctrl flock
    local display_file="$session_dir/display"
    : >"$display_file"
    # Servers started at the same moment by parallel tests share a keymap
    # cache and a display search; one start at a time keeps them apart.
    # The lock is held only until the window manager runs; the server and
    # the window manager are started without its descriptor, or they would
    # hold it for the whole test.
    exec {start_lock}>"${TMPDIR:-/tmp}/kurvato-gui-start.lock"
    flock -w 60 "$start_lock" || fail "another window test held the X start lock for 60s"
    # -displayfd picks a free display and writes its number once it listens;
    # -noreset keeps the root window's properties when the last client leaves.
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset \
        3>"$display_file" 2>"$session_dir/xvfb.log" {start_lock}>&- &
    session_pids+=($!)
    wait_while_running "Xvfb to start" $! 20 grep -q '[0-9]' "$display_file"
    DISPLAY=":$(tr -dc 0-9 <"$display_file")"
    export DISPLAY
    unset WAYLAND_DISPLAY QT_QPA_PLATFORM XAUTHORITY
    openbox --sm-disable --config-file /etc/xdg/openbox/rc.xml \
        >"$session_dir/openbox.log" 2>&1 {start_lock}>&- &
    session_pids+=($!)
    wait_while_running "openbox to manage the screen $DISPLAY" $! 20 wm_ready
    exec {start_lock}>&-
}
