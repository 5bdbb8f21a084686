# Two games on one play folder, as a menu entry clicked twice starts them, keep one record book:
# B's record for アメリカ, saved after A started, survives A's save of its 東京 time; and B, which
# read the file before A's record was there, announces no record for a slower ride to 東京 and
# leaves A's time in the file.
source "$(dirname "$0")/lib.sh"
make_play_dir
# Game B writes its log in a folder of its own; the play folder is shared.
B_LOGS=$(mktemp -d /tmp/piko-game-b.XXXXXX)
GAME_B=""
trap 'kill "$GAME_B" 2>/dev/null || true; rm -rf "$B_LOGS" || true; cleanup' EXIT

# Only the upper lane's cat ever comes, and the riders stay in the lower lane: no crash.
play_dir=$PLAY_DIR
PLAY_DIR=$B_LOGS start_at_time_of_day 17:00:00 env -C "$play_dir" "$PROGRAM"
GAME_B=$GAME_PID
start_at_time_of_day 17:00:00 env -C "$PLAY_DIR" "$PROGRAM"
GAME_A=$GAME_PID

# The id of a game's visible box other than $2, if one is open.
box_of() {
    xdotool search --all --onlyvisible --pid "$1" --name "^piko$" 2>/dev/null | grep -vx -- "$2" | head -n1 || true
}
# Prints the id of the visible window of a game whose name matches, other than $4, waiting up to
# $3 seconds.
window_of() {
    WINDOW_OF=$1 GAME_PID=$1 wait_for_window "$2" "${3:-20}" "${4:-}"
}
# Keys to a game's window; in keyboard mode Return speeds up by 5 and Space slows down.
keys_to() {
    local id=$1
    shift
    xdotool windowactivate --sync "$id" key --delay 80 "$@"
}
FULL_SPEED=(Return Return Return Return Return Return Return Return Return Return Return Return)
# Closes the arrival's message, which comes before the record box, and prints its id.
arrival_of() {
    local box
    box=$(window_of "$1" "^piko$" "$2") || return 1
    keys_to "$box" Return
    echo "$box"
}
records() {
    tr '\r\n' ' |' <"$PLAY_DIR/piko.sav"
}
# Waits up to five seconds for the records to match the pattern; false when they never do.
records_become() {
    local i
    for i in $(seq 50); do
        [[ "$(records)" =~ $1 ]] && return 0
        pause 0.1
    done
    return 1
}

window_a=$(window_of "$GAME_A" "^PIKO!") || fail "game A's window never mapped"
window_b=$(window_of "$GAME_B" "^PIKO!") || fail "game B's window never mapped"
# Side by side, so that neither covers the other's boxes.
xdotool windowmove --sync "$window_a" 40 40 windowmove --sync "$window_b" 640 40
choose_keyboard_mode "$window_a"
choose_keyboard_mode "$window_b"

# B rides to アメリカ, the destination at start-up, while A waits with the records it read.
keys_to "$window_b" "${FULL_SPEED[@]}"
arrival=$(arrival_of "$GAME_B" 120) || fail "B's ride to アメリカ never arrived"
box=$(window_of "$GAME_B" "^piko$" 10 "$arrival") || fail "B's ride to アメリカ brought no record box"
keys_to "$box" Return
records_become '^0 \|[1-9][0-9]* \|0 \|0 \|$' || fail "after B's ride to アメリカ the file holds $(records)"
america=$(sed -n 2p "$PLAY_DIR/piko.sav" | tr -d '\r')

# B starts its ride to 東京 and halts at once: its clock runs on while A rides.
keys_to "$window_b" F10 Right Return Return Return space
# A rides to 東京.
keys_to "$window_a" F10 Right Return Return "${FULL_SPEED[@]}"
arrival=$(arrival_of "$GAME_A" 90) || fail "A's ride to 東京 never arrived"
box=$(window_of "$GAME_A" "^piko$" 10 "$arrival") || fail "A's ride to 東京 brought no record box"
keys_to "$box" Return
records_become "^[1-9][0-9]* \\|$america \\|0 \\|0 \\|\$" ||
    fail "A's save of 東京 left $(records), B's アメリカ record was $america"
saved=$(records)

# B rides on to 東京, slower by all of A's ride: its arrival brings no record box, and the reset
# that follows brings the speed back to 0, which nothing else does on this ride.
speed_b() { client_print "$window_b" 168 144 70 12; }
halted=$(speed_b)
keys_to "$window_b" "${FULL_SPEED[@]}"
arrival=$(arrival_of "$GAME_B" 90) || fail "B's ride to 東京 never arrived"
for i in $(seq 100); do
    [ -z "$(box_of "$GAME_B" "$arrival")" ] || fail "B announced a record for a ride slower than A's; the file holds $(records)"
    [ "$(speed_b)" = "$halted" ] && break
    pause 0.1
done
[ "$(speed_b)" = "$halted" ] || fail "B's ride to 東京 was not reset after its arrival"
[ -z "$(box_of "$GAME_B" "$arrival")" ] || fail "B announced a record for a ride slower than A's"
[ "$(records)" = "$saved" ] || fail "B's arrival changed the file to $(records) from $saved"

for game in "$window_a" "$window_b"; do
    xdotool windowactivate --sync "$game" key --clearmodifiers alt+F4
done
code=0
wait "$GAME_B" || code=$?
GAME_B=""
[ "$code" -eq 0 ] || fail "game B's exit code $code"
expect_exit 0
echo "PASS: two games on one folder keep $saved: B's アメリカ record through A's save, A's 東京 record through B's slower ride"
