# A private Wayland session for the window tests: the sway compositor with
# XWayland, and the tools that drive it. Sourced by the test scripts after
# x-session.sh, whose waits and cleanup it uses.
#
#   start_wayland_session 1366x768   sway with one output of that size; sets
#                                    WAYLAND_SOCKET_PATH, SWAYSOCK and
#                                    XWAYLAND_DISPLAY
#   pointer_to X Y / pointer_click   the seat's pointer, in screen pixels
#   press_key KEY                    a key (xdotool's names) to the focused window
#   window_json "TITLE"              sway's node of a window whose title
#                                    holds TITLE (empty when none)
#
# sway runs on a private X server through its x11 backend: its headless
# backend gives the seat neither a pointer nor a keyboard, so a client would
# hear of no pointer at all. sway will not run as root; under root it runs as
# the user nobody, with a runtime folder of its own, and XWayland lets root's
# programs in.

wayland_dir="$session_dir/wayland"

# A failed test shows the ends of the logs before the session goes, so a
# failure in CI can be read without a rerun.
show_session_logs() {
    local log
    for log in "$session_dir/xvfb.log" "$wayland_dir/sway.log" "$session_dir/program.log"; do
        [ -s "$log" ] && { echo "--- ${log##*/}"; tail -n 20 "$log"; } >&2
    done
    return 0
}
trap 'status=$?; ((status == 0)) || show_session_logs; stop_sway; stop_x_session' EXIT

# sway runs in a process group of its own, which holds what it starts
# (XWayland, and the helper that waits for XWayland to be ready): all of it
# goes, also when the test ends while XWayland is still starting.
sway_group=""
stop_sway() {
    [ -n "$sway_group" ] || return 0
    kill -- "-$sway_group" 2>/dev/null || true
    local deadline=$((SECONDS + 10))
    while kill -0 -- "-$sway_group" 2>/dev/null && ((SECONDS < deadline)); do
        sleep 0.05
    done
    kill -KILL -- "-$sway_group" 2>/dev/null || true
    wait "$sway_group" 2>/dev/null || true
}

# The x11 backend's window covers the private X server's screen.
start_host_x_server() {
    start_xvfb "$1"
    exec {start_lock}>&-
    HOST_DISPLAY=$XVFB_DISPLAY
}

sway_ready() { swaymsg -t get_outputs >/dev/null; }

start_wayland_session() {
    local size=$1 runner=() me
    need_tools Xvfb sway swaymsg Xwayland xhost xdotool xwininfo jq setpriv setsid flock
    start_host_x_server "$size"
    me=$(id -un)
    mkdir -m 700 "$wayland_dir"
    if [ "$(id -u)" = 0 ]; then
        # Only the runtime folder is nobody's; the session folder lets it pass.
        chmod 711 "$session_dir"
        chown nobody: "$wayland_dir"
        runner=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    fi
    # An output of the screen's size; windows without title bars or borders,
    # so that a window's inside is where sway's tree puts the window;
    # XWayland from the start, so that it stays when its last program has
    # gone (a lazily started one ends then, and with it the access granted
    # below).
    printf '%s\n' "output X11-1 resolution $size position 0 0" 'default_border none' 'default_floating_border none' \
        'xwayland force' >"$wayland_dir/config"
    [ ${#runner[@]} -eq 0 ] || chown nobody: "$wayland_dir/config"
    setsid "${runner[@]}" env -i PATH="$PATH" HOME="$wayland_dir" XDG_RUNTIME_DIR="$wayland_dir" \
        DISPLAY="$HOST_DISPLAY" WLR_BACKENDS=x11 WLR_X11_OUTPUTS=1 WLR_RENDERER=pixman \
        sway -c "$wayland_dir/config" >"$wayland_dir/sway.log" 2>&1 &
    local sway_pid=$!
    sway_group=$sway_pid
    wait_while_running "sway's control socket" "$sway_pid" 20 compgen -G "$wayland_dir/sway-ipc.*.sock"
    SWAYSOCK=$(compgen -G "$wayland_dir/sway-ipc.*.sock" | head -n1)
    export SWAYSOCK
    wait_while_running "sway to answer" "$sway_pid" 20 sway_ready
    WAYLAND_SOCKET_PATH=$(compgen -G "$wayland_dir/wayland-[0-9]" | head -n1)
    [ -S "$WAYLAND_SOCKET_PATH" ] || fail "sway made no Wayland socket"
    # XWayland's display, and access for this user's programs (sway's own
    # command line takes a ';' for the end of a command).
    swaymsg exec "echo \$DISPLAY >$wayland_dir/xwayland-display && xhost +si:localuser:$me >$wayland_dir/xhost.log 2>&1" \
        >/dev/null
    wait_while_running "XWayland to let $me in" "$sway_pid" 20 grep -q "localuser:$me" "$wayland_dir/xhost.log"
    XWAYLAND_DISPLAY=$(cat "$wayland_dir/xwayland-display")
    [ -n "$XWAYLAND_DISPLAY" ] || fail "sway started no XWayland"
    # Keys reach sway through its window on the private X server.
    local host_window
    host_window=$(DISPLAY=$HOST_DISPLAY xwininfo -root -children | awk '/^ +0x/ {print $1; exit}')
    [ -n "$host_window" ] || fail "sway's window is not on $HOST_DISPLAY"
    DISPLAY=$HOST_DISPLAY xdotool windowfocus "$host_window"
}

pointer_to() { swaymsg seat seat0 cursor set "$1" "$2" >/dev/null; }

pointer_click() {
    swaymsg seat seat0 cursor press button1 >/dev/null
    swaymsg seat seat0 cursor release button1 >/dev/null
}

press_key() { DISPLAY=$HOST_DISPLAY xdotool key "$1"; }

window_json() {
    swaymsg -t get_tree | jq -c --arg title "$1" \
        '[recurse(.nodes[]?, .floating_nodes[]?) | select((.pid // 0) > 0 and (.name // "" | contains($title)))] | last // empty'
}

window_shown() { [ -n "$(window_json "$1")" ]; }
window_gone() { [ -z "$(window_json "$1")" ]; }

# WINDOW_X WINDOW_Y WINDOW_WIDTH WINDOW_HEIGHT: where the inside of the window
# titled TITLE lies on the screen.
read_window() {
    local node
    node=$(window_json "$1")
    [ -n "$node" ] || return 1
    read -r WINDOW_X WINDOW_Y WINDOW_WIDTH WINDOW_HEIGHT < <(jq -r \
        '"\(.rect.x + .window_rect.x) \(.rect.y + .window_rect.y) \(.window_rect.width) \(.window_rect.height)"' \
        <<<"$node")
    WINDOW_SHELL=$(jq -r .shell <<<"$node")
    WINDOW_ID=$(jq -r .id <<<"$node")
}
