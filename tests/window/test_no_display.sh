# Without any display, or with displays named that do not answer, the game says so in a line of its
# own on standard error and exits 1, before the toolkit starts: no abort, no core file. A platform that draws without a display, asked for
# by variable or by argument, still starts the game.
source "$(dirname "$0")/lib.sh"
make_play_dir
# Nor a Wayland compositor at the default socket of the runtime folder.
no_display=(env -u DISPLAY -u WAYLAND_DISPLAY -C "$PLAY_DIR" XDG_RUNTIME_DIR="$PLAY_DIR")
# An X display number that no server of this machine has.
silent=99
while [ -e "/tmp/.X11-unix/X$silent" ] || [ -e "/tmp/.X$silent-lock" ]; do
    silent=$((silent + 1))
done
# Each row: what the environment names, and the line the game says for it. A display that is
# named but does not answer (a stale DISPLAY after a logout) is no display either.
rows=(
    "|piko: there is no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)"
    "DISPLAY=:$silent|piko: there is no display to open the window on (DISPLAY=:$silent does not answer)"
    "WAYLAND_DISPLAY=$PLAY_DIR/gone|piko: there is no display to open the window on (WAYLAND_DISPLAY=$PLAY_DIR/gone does not answer)"
    "DISPLAY=:$silent WAYLAND_DISPLAY=wayland-9|piko: there is no display to open the window on (neither DISPLAY=:$silent nor WAYLAND_DISPLAY=wayland-9 answers)"
)
for row in "${rows[@]}"; do
    named=${row%%|*} expected=${row#*|}
    code=0
    # shellcheck disable=SC2086 # the variables the row names, as words
    (ulimit -c unlimited && exec "${no_display[@]}" $named "$PROGRAM") >"$PLAY_DIR/out.log" \
        2>"$PLAY_DIR/err.log" || code=$?
    said=$(cat "$PLAY_DIR/err.log")
    [ "$code" -eq 1 ] || fail "exit code $code with ${named:-no display}, expected 1: $said"
    [ ! -s "$PLAY_DIR/out.log" ] || fail "it wrote on standard output: $(cat "$PLAY_DIR/out.log")"
    [ "$said" = "$expected" ] || fail "with ${named:-no display} it said: $said"
    ! ls "$PLAY_DIR" | grep -q core || fail "a core file was left: $(ls "$PLAY_DIR")"
    echo "${named:-no display}: \"$said\", exit code 1, no core"
done

# Offscreen: the game gets past the check and loads the toolkit's offscreen platform.
for chosen in "QT_QPA_PLATFORM=offscreen $PROGRAM" "$PROGRAM -platform offscreen"; do
    # shellcheck disable=SC2086 # the words of each way to ask
    start_through "${no_display[@]}" $chosen
    for i in $(seq 100); do
        grep -q libqoffscreen "/proc/$GAME_PID/maps" 2>/dev/null && break
        kill -0 "$GAME_PID" 2>/dev/null || break
        pause 0.1
    done
    grep -q libqoffscreen "/proc/$GAME_PID/maps" 2>/dev/null ||
        fail "$chosen without a display did not start on the offscreen platform"
    kill -TERM "$GAME_PID"
    expect_exit 143
done
echo "PASS: without a display, or with one that does not answer: one line, exit code 1, no core; offscreen by variable and by argument starts"
