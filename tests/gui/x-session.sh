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

start_x_session() {
    local size=$1
    need_tools Xvfb openbox xprop xwininfo xdotool wmctrl
    local display_file="$session_dir/display"
    : >"$display_file"
    # -displayfd picks a free display and writes its number once it listens.
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$display_file" 2>"$session_dir/xvfb.log" &
    session_pids+=($!)
    wait_for "Xvfb to start" 20 grep -q '[0-9]' "$display_file"
    DISPLAY=":$(tr -dc 0-9 <"$display_file")"
    export DISPLAY
    unset WAYLAND_DISPLAY QT_QPA_PLATFORM XAUTHORITY
    openbox --sm-disable --config-file /etc/xdg/openbox/rc.xml >"$session_dir/openbox.log" 2>&1 &
    session_pids+=($!)
    wait_for "openbox to manage the screen" 20 wm_ready
}
