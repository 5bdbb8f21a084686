# Starts a private X display with a window manager, a sound server with a silent sink and a D-Bus
# session bus, for the tests and benchmarks of the real program, and stops them again. Sourced by
# the scripts and by each real-window test, so that several sessions can run side by side.

SESSION_DIR=""
SESSION_PIDS=()

start_session() {
    SESSION_DIR=$(mktemp -d /tmp/piko-session.XXXXXX)
    trap stop_session EXIT
    # Xvfb picks a free display number itself and tells it through the descriptor. A test may ask
    # for a screen of another size. It never resets: by default it does so whenever its last client
    # leaves, as the probes below do before the window manager connects, and a client that connects
    # meanwhile may be dropped or never answered.
    Xvfb -displayfd 3 -screen 0 "${SESSION_SCREEN:-1280x1024x24}" -nolisten tcp -noreset \
        3>"$SESSION_DIR/display" \
        >"$SESSION_DIR/xvfb.log" 2>&1 &
    SESSION_PIDS+=($!)
    wait_for_file -s "$SESSION_DIR/display" || session_failed "Xvfb gave no display" xvfb.log
    export DISPLAY=":$(head -n1 "$SESSION_DIR/display")"
    # With --debug it logs every window it takes in or lets go, for a test that waits in vain.
    openbox --debug >"$SESSION_DIR/openbox.log" 2>&1 &
    WINDOW_MANAGER_PID=$!
    SESSION_PIDS+=($!)
    # As on a desktop, the window manager runs before any program starts: it announces itself on
    # the root window once it manages the screen.
    wait_until window_manager_runs || session_failed "openbox did not start" openbox.log
    window_manager_answers || session_failed "openbox does not answer" openbox.log

    export PULSE_SERVER="unix:$SESSION_DIR/pulse.sock"
    HOME="$SESSION_DIR" XDG_RUNTIME_DIR="$SESSION_DIR" pulseaudio -n --daemonize=no \
        --exit-idle-time=-1 --disallow-exit --use-pid-file=no \
        -L "module-native-protocol-unix auth-anonymous=1 socket=$SESSION_DIR/pulse.sock" \
        -L "module-null-sink sink_name=nullsink" -L module-always-sink \
        >"$SESSION_DIR/pulse.log" 2>&1 &
    SESSION_PIDS+=($!)
    wait_for_file -S "$SESSION_DIR/pulse.sock" || session_failed "PulseAudio did not start" pulse.log
    start_session_bus
    echo "Session: DISPLAY=$DISPLAY PULSE_SERVER=$PULSE_SERVER DBUS_SESSION_BUS_ADDRESS=$DBUS_SESSION_BUS_ADDRESS"
}

# Every desktop session has a session bus. Without one, the first library that asks for it (Qt's
# accessibility bridge does, as the window is built) has libdbus autolaunch a bus: it forks the
# multithreaded program, and under AddressSanitizer that child can block forever on the
# allocator's lock, held by another thread at the fork, while the program waits for its answer.
start_session_bus() {
    dbus-daemon --session --nofork --nopidfile --address="unix:path=$SESSION_DIR/bus" \
        --print-address=3 3>"$SESSION_DIR/bus.address" >"$SESSION_DIR/dbus.log" 2>&1 &
    SESSION_PIDS+=($!)
    wait_for_file -s "$SESSION_DIR/bus.address" || session_failed "the session bus did not start" dbus.log
    DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$SESSION_DIR/bus.address")
    export DBUS_SESSION_BUS_ADDRESS
}

# Says which server of the session did not start, and what it wrote.
session_failed() {
    echo "The session could not start: $1." >&2
    cat "$SESSION_DIR/$2" >&2
    return 1
}

window_manager_runs() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"
}

# Openbox announces itself before it has finished starting, and what reaches it meanwhile can stay
# in its own queue, unanswered, until something else comes: a window asking to be shown would wait
# for ever in a session where nothing else happens. Once it answers a request from its event loop
# it has started: the number of desktops is changed and changed back, each asked until it shows.
window_manager_answers() {
    local count
    wait_until desktops_known || return 1
    count=$(xdotool get_num_desktops)
    wait_until desktops_become $((count + 1)) && wait_until desktops_become "$count"
}

desktops_known() {
    xdotool get_num_desktops >/dev/null 2>&1
}

desktops_become() {
    xdotool set_num_desktops "$1" && [ "$(xdotool get_num_desktops 2>/dev/null)" = "$1" ]
}

# Waits up to a minute for a command to succeed: a loaded machine starts a server slowly.
wait_until() {
    local i
    for i in $(seq 600); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# Waits for a test of a file, such as -s FILE, to hold.
wait_for_file() {
    wait_until test "$1" "$2"
}

# Ends the servers: a server that does not answer its terminate signal within a few seconds is
# killed outright; how it ended is no matter of the caller's.
stop_servers() {
    local pid i
    for pid in "$@"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "$@"; do
        for i in $(seq 30); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        kill -9 "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
}

# What the window manager said of the windows it was asked to manage, and of what it did with them.
window_manager_account() {
    gdb -batch -nx -p "$WINDOW_MANAGER_PID" -ex 'thread apply all bt' 2>&1 | grep '^#' || true
    grep -E "MapRequest|anag|UnmapNotify|DestroyNotify|ReparentNotify|placed window" \
        "$SESSION_DIR/openbox.log" | tail -n 40 || true
}

stop_session() {
    stop_servers "${SESSION_PIDS[@]}"
    SESSION_PIDS=()
    if [ -n "$SESSION_DIR" ]; then rm -rf "$SESSION_DIR" || true; fi
    SESSION_DIR=""
}
