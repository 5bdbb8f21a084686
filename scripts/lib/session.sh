# Starts a private X display with a window manager and a sound server with a silent sink, for the
# tests and benchmarks of the real program, and stops them again. Sourced by the scripts.

SESSION_DIR=""
SESSION_PIDS=()

start_session() {
    SESSION_DIR=$(mktemp -d /tmp/piko-session.XXXXXX)
    trap stop_session EXIT
    # Xvfb picks a free display number itself and tells it through the descriptor. A test may ask
    # for a screen of another size.
    Xvfb -displayfd 3 -screen 0 "${SESSION_SCREEN:-1280x1024x24}" -nolisten tcp 3>"$SESSION_DIR/display" \
        >"$SESSION_DIR/xvfb.log" 2>&1 &
    SESSION_PIDS+=($!)
    local i
    for i in $(seq 100); do
        [ -s "$SESSION_DIR/display" ] && break
        sleep 0.1
    done
    export DISPLAY=":$(head -n1 "$SESSION_DIR/display")"
    openbox >"$SESSION_DIR/openbox.log" 2>&1 &
    SESSION_PIDS+=($!)

    export PULSE_SERVER="unix:$SESSION_DIR/pulse.sock"
    HOME="$SESSION_DIR" XDG_RUNTIME_DIR="$SESSION_DIR" pulseaudio -n --daemonize=no \
        --exit-idle-time=-1 --disallow-exit --use-pid-file=no \
        -L "module-native-protocol-unix auth-anonymous=1 socket=$SESSION_DIR/pulse.sock" \
        -L "module-null-sink sink_name=nullsink" -L module-always-sink \
        >"$SESSION_DIR/pulse.log" 2>&1 &
    SESSION_PIDS+=($!)
    for i in $(seq 100); do
        [ -S "$SESSION_DIR/pulse.sock" ] && break
        sleep 0.1
    done
    echo "Session: DISPLAY=$DISPLAY PULSE_SERVER=$PULSE_SERVER"
}

stop_session() {
    local pid i
    for pid in "${SESSION_PIDS[@]}"; do
        kill "$pid" 2>/dev/null
    done
    # A server that does not answer its terminate signal within a few seconds is killed outright.
    for pid in "${SESSION_PIDS[@]}"; do
        for i in $(seq 30); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        kill -9 "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
    SESSION_PIDS=()
    [ -n "$SESSION_DIR" ] && rm -rf "$SESSION_DIR"
    SESSION_DIR=""
}
