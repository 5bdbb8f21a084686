# Helpers for the tests of the real program in a real X window. Each test script is called with
# the program's path and runs in a session of its own (a display with a window manager, a sound
# server, a session bus), so that the tests can run side by side. A test sets SESSION_SCREEN before
# it sources this for a screen of another size.
set -euo pipefail
# A command that fails where the script does not expect it ends the test: say which.
trap 'echo "FAIL: \"$BASH_COMMAND\" failed with exit code $? (${BASH_SOURCE[0]##*/}:$LINENO)" >&2' ERR
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/session.sh"

# Where the session's servers are not installed the test cannot run here: it says so and skips at
# once, rather than wait for a display that never comes.
for tool in Xvfb openbox xdotool xprop pulseaudio dbus-daemon; do
    if ! command -v "$tool" >/dev/null; then
        echo "$tool is not installed: no real window here."
        exit 77
    fi
done

PROGRAM=$1
BUILD_DIR=$(dirname "$PROGRAM")
PLAY_DIR=$(mktemp -d /tmp/piko-play.XXXXXX)
GAME_PID=""
CLIENT_WIDTH=242
CLIENT_HEIGHT=193

WATCHER_PID=""
WATCHDOG_PID=""
# A line of the Wayland protocol's log (WAYLAND_DEBUG=1): "[1234.567]  -> wl_surface@3.commit()".
PROTOCOL_LINE='^\[ *[0-9.]*\] '

# Runs at the test's end, also after a failure: under `set -e` a step that fails (a process that
# has already ended) would end the cleanup and leave the session's servers running, so none may.
cleanup() {
    local pid
    for pid in $GAME_PID $WATCHER_PID $WATCHDOG_PID; do
        kill "$pid" 2>/dev/null || true
    done
    rm -rf "$PLAY_DIR" || true
    stop_session || true
}

fail() {
    echo "FAIL: $*" >&2
    # What the game said, and whether it still runs, tell a failure on a busy machine apart.
    if [ -n "$GAME_PID" ]; then
        kill -0 "$GAME_PID" 2>/dev/null && echo "(the game still runs)" >&2 || echo "(the game has ended)" >&2
    fi
    if [ -s "$PLAY_DIR/game.log" ]; then
        # The game's own words first, then the last of the protocol's log that a native run writes
        # beside them.
        grep -av "$PROTOCOL_LINE" "$PLAY_DIR/game.log" | tail -n 40 >&2 || true
        grep -a "$PROTOCOL_LINE" "$PLAY_DIR/game.log" | tail -n 20 >&2 || true
    fi
    exit 1
}

# Prints where every thread of the game (and of any program it started) stands, and the display's
# windows, so that a wait for the game in vain explains itself.
report_hang() {
    local pid
    for pid in $GAME_PID $(pgrep -P "$GAME_PID" || true); do
        echo "--- the threads of $pid: $(tr '\0' ' ' </proc/"$pid"/cmdline 2>/dev/null)" >&2
        gdb -batch -nx -p "$pid" -ex 'thread apply all bt' 2>&1 | grep -v '^\[New LWP' >&2 || true
    done
    echo "--- the windows of $DISPLAY" >&2
    # A display that no longer answers must not hang the report too.
    timeout 10 xwininfo -root -tree >&2 || true
    for id in $(timeout 10 xdotool search --name "^PIKO!" 2>/dev/null || true); do
        echo "$id: $(timeout 10 xwininfo -id "$id" | grep "Map State")" >&2
    done
    echo "--- the window manager's account" >&2
    window_manager_account >&2
}

# Every process the test started, and theirs, one pid a line.
descendants() {
    local child
    for child in $(pgrep -P "$1" || true); do
        echo "$child"
        descendants "$child"
    done
}

# Shortly before ctest's timeout would end the test without a word, a test still running says
# where it waits (each of its processes, with the kernel function it sleeps in) and prints the
# game's stacks, the windows and the window manager's account; then it ends the commands the test
# waits for, so that it fails as any other test, naming the command. The servers and the game stay.
watch_deadline() {
    local seconds=${PIKO_TEST_DEADLINE:-0} test_pid=$$
    [ "$seconds" -gt 0 ] || return 0
    (
        set +e
        # Waited for in the background, so that the cleanup's signal ends the watch at once and
        # takes the sleep with it.
        sleep "$seconds" </dev/null >/dev/null 2>&1 &
        local sleeper=$! pid game="" waiting=()
        trap 'kill "$sleeper" 2>/dev/null; exit 0' TERM
        wait "$sleeper"
        echo "FAIL: the test still runs after $seconds s; where its processes wait:" >&2
        for pid in $(descendants "$test_pid"); do
            [ "$pid" = "$BASHPID" ] || [ ! -e "/proc/$pid" ] && continue
            echo "$pid $(cat /proc/"$pid"/wchan 2>/dev/null) $(tr '\0' ' ' 2>/dev/null </proc/"$pid"/cmdline)" >&2
            if [ "$(readlink /proc/"$pid"/exe)" = "$(readlink -f "$PROGRAM")" ]; then
                game=$pid
            elif [[ " ${SESSION_PIDS[*]} " != *" $pid "* ]] && [ "$(ps -o ppid= -p "$pid" | tr -d ' ')" = "$test_pid" ]; then
                waiting+=("$pid")
            fi
        done
        if [ -n "$game" ]; then GAME_PID=$game report_hang; else window_manager_account >&2; fi
        kill "${waiting[@]}" 2>/dev/null
    ) &
    WATCHDOG_PID=$!
}

# Waits $1 seconds without a process of its own, reading a pipe that nothing writes to: the tests
# poll ten times a second, and a sleep process each time costs more than the game they watch.
exec {PAUSE_FD}<> <(:)
pause() {
    read -r -t "$1" -u "$PAUSE_FD" || true
}

start_session >/dev/null
trap cleanup EXIT
watch_deadline

# A play folder like the player's: the tune and four empty records beside the program's run.
make_play_dir() {
    cp "$BUILD_DIR/piko.mid" "$PLAY_DIR/piko.mid"
    printf '0\r\n0\r\n0\r\n0\r\n' >"$PLAY_DIR/piko.sav"
}

start_game() {
    (cd "$PLAY_DIR" && exec "$PROGRAM") >"$PLAY_DIR/game.log" 2>&1 &
    GAME_PID=$!
}

# Prints the id of the first visible window whose name matches, waiting up to $2 seconds; only
# those of the process WINDOW_OF, where that is set (one of two games on the display), and none
# whose id is $3 (a box that was just closed).
wait_for_window() {
    local pattern=$1 seconds=${2:-20} other=${3:-} id i
    for ((i = 0; i < seconds * 10; i++)); do
        # One process a look: a ride's wait makes hundreds of them.
        for id in $(xdotool search --onlyvisible ${WINDOW_OF:+--all --pid "$WINDOW_OF"} --name "$pattern" 2>/dev/null); do
            [ "$id" != "$other" ] || continue
            echo "$id"
            return 0
        done
        kill -0 "$GAME_PID" 2>/dev/null || return 1
        pause 0.1
    done
    report_hang
    return 1
}

# Waits for the game to end and checks its exit code.
expect_exit() {
    local expected=$1 code=0 i
    for i in $(seq 100); do
        kill -0 "$GAME_PID" 2>/dev/null || break
        pause 0.1
    done
    if kill -0 "$GAME_PID" 2>/dev/null; then
        report_hang
        fail "the game did not end"
    fi
    wait "$GAME_PID" || code=$?
    GAME_PID=""
    [ "$code" -eq "$expected" ] || fail "exit code $code, expected $expected"
}

window_size() {
    xwininfo -id "$1" | awk '/^  Width:/ {w=$2} /^  Height:/ {h=$2} END {print w, h}'
}

# Clicks at a point of the window's client area, counted from below the menu bar.
click_client() {
    local id=$1 x=$2 y=$3 width height
    read -r width height < <(window_size "$id")
    xdotool mousemove --window "$id" "$x" $((height - CLIENT_HEIGHT + y)) click 1
}

# The RMS level of what the silent sink plays over the next $1 seconds.
sink_level() {
    local raw="$PLAY_DIR/sink.raw"
    timeout "$1" parec -d nullsink.monitor --raw --format=s16le --rate=44100 --channels=2 >"$raw" || true
    sox -t raw -r 44100 -e signed -b 16 -c 2 "$raw" -n stat 2>&1 | awk '/^RMS +amplitude/ {print $3}'
}

# The frame the window manager put around the window: the outermost ancestor below the root.
frame_window() {
    local id=$1 parent root
    root=$(xwininfo -root | awk '/Window id:/ {print $4}')
    while :; do
        parent=$(xwininfo -tree -id "$id" | awk '/Parent window id:/ {print $4}')
        [ "$parent" = "$root" ] && break
        id=$parent
    done
    echo "$id"
}

# The absolute upper-left corner of that frame.
frame_corner() {
    xwininfo -id "$(frame_window "$1")" | awk '/Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4} END {print x, y}'
}

# A fingerprint of a rectangle of the client area, counted from below the menu bar.
client_print() {
    local id=$1 x=$2 y=$3 w=$4 h=$5 width height
    read -r width height < <(window_size "$id")
    import -silent -window "$id" -crop "${w}x${h}+${x}+$((height - CLIENT_HEIGHT + y))" rgb:- | md5sum | cut -d' ' -f1
}

# The menu commands コントロール設定 > キーボード and > マウス, from the keyboard.
choose_keyboard_mode() {
    xdotool windowactivate --sync "$1" key --delay 80 F10 Right Right Return Down Return
}

# Starts the game through a command that ends by running it, such as the installed launcher.
start_through() {
    "$@" >"$PLAY_DIR/game.log" 2>&1 &
    GAME_PID=$!
}

# Starts the game through a command, as start_through, with the time of day held still at $1
# (hh:mm:ss, UTC) while the clocks that time its ticks run on. The clock tick reseeds the obstacles'
# draw from the time of day, so held still it draws the same every second:
#   10:00:00 draws 2, the lower lane's cat, which comes on at the ride's first second;
#   17:00:00 draws 0, the upper lane's cat, so that no other obstacle ever comes.
start_at_time_of_day() {
    local at=$1 preload
    shift
    preload=$(ls /usr/lib/*/faketime/libfaketimeMT.so.1 2>/dev/null | head -n1)
    [ -n "$preload" ] || fail "libfaketime is not installed (faketime)"
    # The sanitizers' runtime wants to come first among the libraries, before the preloaded one.
    start_through env LD_PRELOAD="$preload" FAKETIME="2024-01-01 $at" FAKETIME_DONT_FAKE_MONOTONIC=1 \
        TZ=UTC ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" "$@"
}

# The peak level of a raw recording of the silent sink, 0 to 1.
peak_level() {
    sox -t raw -r 44100 -e signed -b 16 -c 2 "$1" -n stat 2>&1 | awk '/^Maximum amplitude/ {print $3}'
}

# The menu command コントロール設定 > マウス, from the keyboard.
choose_mouse_mode() {
    xdotool windowactivate --sync "$1" key --delay 80 F10 Right Right Return Return
}

# The rightmost column, counted from the rectangle's left, that is not the window's lime; -1 when
# the whole rectangle of the client area is lime.
ink_right_edge() {
    local id=$1 x=$2 y=$3 w=$4 h=$5 width height
    read -r width height < <(window_size "$id")
    import -silent -window "$id" -crop "${w}x${h}+${x}+$((height - CLIENT_HEIGHT + y))" -depth 8 txt:- |
        awk -F'[,:]' '!/^#/ && !/#00FF00/ {if ($1 > max) max = $1} BEGIN {max = -1} END {print max}'
}

# From now until the test ends, writes the name of every top-level window that the window manager
# takes in to show to $PLAY_DIR/mapped, one a line in order, as the X server reports it: a window
# shown only for a moment is caught too. A root property written as a probe passes through as a
# line "probe", so that mapped_windows knows the watcher has caught up.
watch_mapped_windows() {
    local root
    root=$(xwininfo -root | awk '/Window id:/ {print $4}')
    : >"$PLAY_DIR/mapped"
    # The log is there before its reader starts, whenever the watcher gets to open it.
    : >"$PLAY_DIR/xev.log"
    stdbuf -oL xev -root -event substructure -event property >>"$PLAY_DIR/xev.log" 2>/dev/null &
    WATCHER_PID=$!
    tail -n +1 -f --pid="$WATCHER_PID" "$PLAY_DIR/xev.log" 2>/dev/null | while read -r line; do
        # A reparenting takes two lines: "ReparentNotify event, ..." and
        # "event ROOT, window CHILD, parent NEW_PARENT,".
        case "$line" in
        ReparentNotify*) read -r _ _ _ window _ parent _ ;;
        *PIKO_PROBE*) echo probe && continue ;;
        *) continue ;;
        esac
        [ "${parent%,}" = "$root" ] && continue
        xdotool getwindowname "${window%,}" 2>/dev/null || echo "(gone before it was named)"
    done >>"$PLAY_DIR/mapped" &
    # The watcher listens once a probe comes through.
    local i
    for i in $(seq 100); do
        probe_watcher 2 && return 0
    done
    fail "the window watcher did not start"
}

# Writes a probe and waits up to $1 tenths of a second for the watcher to pass it on.
probe_watcher() {
    local count i
    count=$(grep -c '^probe$' "$PLAY_DIR/mapped" || true)
    xprop -root -f _PIKO_PROBE 32c -set _PIKO_PROBE "$count"
    for i in $(seq "$1"); do
        [ "$(grep -c '^probe$' "$PLAY_DIR/mapped" || true)" -gt "$count" ] && return 0
        pause 0.1
    done
    return 1
}

# The names of the windows mapped so far, once the watcher has caught up.
mapped_windows() {
    probe_watcher 100 || return 1
    grep -v '^probe$' "$PLAY_DIR/mapped" || true
}

# Fails unless no window whose name matches was ever mapped.
expect_never_mapped() {
    local pattern=$1 what=$2 names
    names=$(mapped_windows) || fail "$what: the window watcher fell behind"
    ! grep -q -- "$pattern" <<<"$names" || fail "$what: a window \"$pattern\" was mapped"
    ! grep -qF "(gone before it was named)" <<<"$names" || fail "$what: a window came and went unnamed"
}
