# A Wayland compositor for the tests of the real program: weston with its X11 back end, a window
# inside the test's X display, so that xdotool's input reaches it and `import` reads its pixels,
# and with its X server for X clients (Xwayland). Sourced after lib.sh.
for tool in weston weston-debug Xwayland; do
    if ! command -v "$tool" >/dev/null; then
        echo "$tool is not installed: no Wayland run."
        exit 77
    fi
done
if ! ls /usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so >/dev/null 2>&1; then
    echo "qt6-wayland is not installed: no Wayland run."
    exit 77
fi

WESTON_PID=""
WESTON_X=""    # the display of weston's X server
WESTON_LEFT=0  # where weston's output lies in the test's X display
WESTON_TOP=0

stop_weston() {
    [ -n "$WESTON_PID" ] && kill "$WESTON_PID" 2>/dev/null && wait "$WESTON_PID" 2>/dev/null
    WESTON_PID=""
    cleanup
}
trap stop_weston EXIT

# The keyboard repeats at a pace of its own, far from the usual, so that a test can tell it.
WESTON_REPEAT_DELAY=1000
WESTON_REPEAT_INTERVAL=25

start_weston() {
    export XDG_RUNTIME_DIR="$PLAY_DIR/runtime"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    cat >"$PLAY_DIR/weston.ini" <<INI
[core]
idle-time=0
[shell]
panel-position=none
locking=false
animation=none
close-animation=none
startup-animation=none
focus-animation=none
[keyboard]
repeat-delay=$WESTON_REPEAT_DELAY
repeat-rate=$((1000 / WESTON_REPEAT_INTERVAL))
[input-method]
path=
INI
    # --debug lets weston-debug show where the windows are and weston-screenshooter take pictures.
    weston --config="$PLAY_DIR/weston.ini" --backend=x11-backend.so --width=800 --height=600 \
        --socket=piko-wayland --xwayland --debug >"$PLAY_DIR/weston.log" 2>&1 &
    WESTON_PID=$!
    export WAYLAND_DISPLAY=piko-wayland
    local i
    for i in $(seq 100); do
        WESTON_X=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$PLAY_DIR/weston.log")
        [ -n "$WESTON_X" ] && [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] && break
        sleep 0.1
    done
    [ -n "$WESTON_X" ] || fail "weston did not start: $(tail -n3 "$PLAY_DIR/weston.log")"
    # Weston starts its X server at the first client; the game should not be the one to wait.
    for i in $(seq 100); do
        xdpyinfo -display "$WESTON_X" >/dev/null 2>&1 && break
        sleep 0.1
    done
    local id
    id=$(weston_window)
    [ -n "$id" ] || fail "weston's window is not on the display"
    # The test display's keyboard and the first click go to weston's window, not to its frame.
    xdotool windowactivate --sync "$id"
    # Weston follows the pointer only from the moment it enters its window, so it starts outside.
    xdotool mousemove --sync 0 0
    read -r WESTON_LEFT WESTON_TOP < <(xwininfo -id "$id" |
        awk '/Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4} END {print x, y}')
}

# Weston's own window in the test's display. (Read to the end: a reader that stops early would fail
# the writer and the test with it.)
weston_window() {
    xwininfo -root -tree | awk '/"Weston Compositor/ && !id {id = $1} END {print id}'
}

# The rectangle of the Wayland window whose title begins with $1, as "left top width height" in
# weston's output, with the frame that Qt draws; nothing while no such window is mapped.
toplevel_rect() {
    weston-debug scene-graph 2>/dev/null | awk -v t="top-level window '$1" '
        index($0, t) {found = 1; next}
        found == 1 && /position:/ {gsub(/[(),]/, " "); print $2, $3, $5 - $2, $6 - $3; found = 2}'
}

wait_for_toplevel() {
    local title=$1 seconds=${2:-20} rect i
    for i in $(seq $((seconds * 10))); do
        rect=$(toplevel_rect "$title")
        if [ -n "$rect" ]; then
            echo "$rect"
            return 0
        fi
        kill -0 "$GAME_PID" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

# Waits until the game's keyboard has entered $1 surfaces in all (the protocol log tells), so that
# keys reach the window or box that has just opened.
wait_for_keyboard() {
    local i
    for i in $(seq 50); do
        [ "$(grep -ac 'wl_keyboard@[0-9]*\.enter' "$PLAY_DIR/game.log")" -ge "$1" ] && return 0
        sleep 0.1
    done
    fail "the keyboard never came to the game's surface number $1"
}

# Input at a point of weston's output.
click_output() {
    xdotool mousemove $((WESTON_LEFT + $1)) $((WESTON_TOP + $2)) sleep 0.2 click "${3:-1}"
}
double_click_output() {
    xdotool mousemove $((WESTON_LEFT + $1)) $((WESTON_TOP + $2)) sleep 0.2 click --repeat 2 --delay 80 1
}

# A fingerprint of a rectangle of weston's output.
output_print() {
    import -silent -window "$(weston_window)" -crop "$3x$4+$1+$2" rgb:- | md5sum | cut -d' ' -f1
}
