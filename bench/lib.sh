# What bench/run and bench/soak share: the build, a play folder, starting a program and watching
# for its first frame, reading its figures from /proc, and riding the game with real input.
# Sourced from the repository's root.

BENCH_BUILD=build-bench
BENCH_LOG=$PWD/$BENCH_BUILD/bench.log
CLIENT_HEIGHT=193
CLOCK_TICKS_PER_SECOND=$(getconf CLK_TCK)
BENCH_TARGETS=(piko bench_piko_silent bench_floor bench_firstframe bench_rules bench_ticks bench_tune
    bench_synth_floor bench_alert_floor bench_idle bench_playing bench_tune_cut)

# Installs what is missing, builds the game and the benchmark's programs; the log keeps the
# compiler's words.
bench_build() {
    source scripts/lib/packages.sh
    # FluidSynth's command-line player is the yardstick of the tune's CPU; Xlib watches for frames;
    # valgrind counts the instructions to the first frame; bench_tune_cut compares a player's tunes
    # cut and whole on a large General MIDI set, fluid-soundfont-gm's 140 MB, besides TimGM6mb.
    install_missing "${PLAY_PACKAGES[@]}" xvfb openbox xdotool pulseaudio fluidsynth libx11-dev \
        valgrind fluid-soundfont-gm ||
        return 1
    mkdir -p "$BENCH_BUILD"
    : >"$BENCH_LOG"
    echo "Building ${BENCH_TARGETS[*]} in $BENCH_BUILD ..."
    cmake -S . -B "$BENCH_BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPIKO_BENCH=ON >>"$BENCH_LOG" 2>&1 &&
        cmake --build "$BENCH_BUILD" -j4 --target "${BENCH_TARGETS[@]}" >>"$BENCH_LOG" 2>&1 || {
        echo "The build failed; see $BENCH_LOG." >&2
        return 1
    }
}

# A play folder like the player's: the tune and four lines "0" beside where the game runs.
make_play_dir() {
    PLAY_DIR=$(mktemp -d /tmp/piko-bench.XXXXXX)
    cp "$BENCH_BUILD/piko.mid" "$PLAY_DIR/piko.mid"
    printf '0\r\n0\r\n0\r\n0\r\n' >"$PLAY_DIR/piko.sav"
}

# Starts a program in the play folder through the first-frame watcher and waits for the frame.
# Sets LAUNCHED_PID, LAUNCHED_MS (process start to first frame) and LAUNCHED_CPU_MS (the processor
# time the program had used by then).
launch() {
    watched "$BENCH_BUILD/bench/bench_firstframe" "$CLIENT_HEIGHT" "$PLAY_DIR" "$@"
}

# Starts a program that says when it plays, in the play folder, and waits for the word.
# Sets LAUNCHED_PID, LAUNCHED_MS (process start to the line "playing") and LAUNCHED_CPU_MS.
launch_playing() {
    watched "$BENCH_BUILD/bench/bench_playing" "$PLAY_DIR" "$@"
}

# Runs a watcher, which starts the program and prints "PID MILLISECONDS CPU-MILLISECONDS" once it
# has seen the moment it waits for, and reads that line.
watched() {
    local out="$PLAY_DIR/launch.out" i
    : >"$out"
    "$@" >"$out" 2>>"$BENCH_LOG" &
    LAUNCH_WATCHER=$!
    for i in $(seq 600); do
        [ -s "$out" ] && break
        kill -0 "$LAUNCH_WATCHER" 2>/dev/null || break
        sleep 0.05
    done
    read -r LAUNCHED_PID LAUNCHED_MS LAUNCHED_CPU_MS <"$out" || {
        echo "No start seen by: $*; see $BENCH_LOG." >&2
        return 1
    }
}

# Ends the launched program and its watcher.
finish() {
    kill "$LAUNCHED_PID" 2>/dev/null
    wait "$LAUNCH_WATCHER" 2>/dev/null
    LAUNCHED_PID=""
}

# User + system CPU seconds the process has used so far.
cpu_seconds() {
    # The fields after the command's name, which is in parentheses: utime and stime are 12th, 13th.
    local stat
    stat=$(<"/proc/$1/stat") || return 1
    awk -v hz="$CLOCK_TICKS_PER_SECOND" '{ printf "%.2f\n", ($12 + $13) / hz }' <<<"${stat##*) }"
}

# A line of /proc/PID/status in kB, e.g. VmHWM (peak resident) or VmRSS (resident now).
status_kb() {
    proc_kb "$1" status "$2"
}

# A line of /proc/PID/smaps_rollup in kB, the sums over all the process's mappings, e.g. Pss or
# Anonymous.
rollup_kb() {
    proc_kb "$1" smaps_rollup "$2"
}

# The anonymous memory of the process's mappings that have no file behind them, in kB: heap,
# stacks and anonymous mappings, without the written pages of the libraries' data.
heap_and_stacks_kb() {
    awk '/^[0-9a-f]+-[0-9a-f]+ / { unnamed = $6 == "" || $6 ~ /^\[/ }
        /^Anonymous:/ && unnamed { kb += $2 }
        END { print kb + 0 }' "/proc/$1/smaps"
}

# The figure after "KEY:" in the file /proc/PID/FILE.
proc_kb() {
    awk -v key="$3:" '$1 == key { print $2 }' "/proc/$1/$2"
}

seconds_now() {
    echo "${EPOCHREALTIME/,/.}"
}

# True while the clock is before the given seconds_now value.
before() {
    awk -v now="$(seconds_now)" -v end="$1" 'BEGIN { exit !(now < end) }'
}

# The seconds_now value $1 seconds from now.
deadline_in() {
    awk -v now="$(seconds_now)" -v s="$1" 'BEGIN { printf "%.3f", now + s }'
}

# The game's main window, by its caption.
game_window() {
    xdotool search --onlyvisible --pid "$1" --name '^PIKO!' 2>/dev/null | head -n1
}

# A message box or error box of the game: captioned with the application title.
message_box() {
    xdotool search --onlyvisible --name '^Piko$' 2>/dev/null | head -n1
}

# Menu "コントロール設定" → "キーボード": the heading lies in the right half of the menu bar,
# its second item is the keyboard.
keyboard_mode() {
    local window=$1
    xdotool windowactivate --sync "$window" mousemove --window "$window" 160 9 click 1
    sleep 0.3
    xdotool key --delay 60 Down Down Return
    sleep 0.2
}

# Enter twelve times: from rest to 60 km/h.
accelerate() {
    xdotool key --delay 40 Return Return Return Return Return Return Return Return Return Return \
        Return Return
}

# Rides in keyboard mode for $2 seconds, from 60 km/h: holds the speed and steers at random like a player. After a
# crash it presses Enter on the message box, which starts a fresh ride, and speeds up again.
# Sets RIDE_CRASHES. Stops early when the game is gone.
RIDE_KEYS=(Up Down Left Right Left Right)
ride_for() {
    local window=$1 seconds=$2 deadline box
    deadline=$(deadline_in "$seconds")
    RIDE_CRASHES=0
    while before "$deadline"; do
        kill -0 "$LAUNCHED_PID" 2>/dev/null || return 1
        box=$(message_box)
        if [ -n "$box" ]; then
            RIDE_CRASHES=$((RIDE_CRASHES + 1))
            xdotool windowactivate --sync "$box" key Return 2>/dev/null
            sleep 0.2
            xdotool windowactivate --sync "$window" 2>/dev/null
            accelerate
        else
            xdotool key "${RIDE_KEYS[RANDOM % ${#RIDE_KEYS[@]}]}"
        fi
        sleep 0.$((3 + RANDOM % 5))
    done
}

median() {
    sort -g | awk '{ v[NR] = $1 } END { if (NR) print v[int((NR + 1) / 2)] }'
}
