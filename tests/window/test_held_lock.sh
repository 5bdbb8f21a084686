# Another process holds the play folder's lock when a ride arrives with a new best (a stopped game,
# or any user who may read the folder: `flock DIR sleep`). The game asks for the lock for a second,
# then saves without it: the window's thread never sleeps in a wait for the lock, the arrival's box
# opens while the lock is still held, the record is in the file by then, and the window, unmapped
# and mapped again meanwhile, paints itself anew.
source "$(dirname "$0")/lib.sh"
make_play_dir
HOLDER=""
SAMPLER=""
# The holder's sleep goes with it; neither keeps the test's output open.
trap 'kill $SAMPLER $(pgrep -P "$HOLDER") "$HOLDER" 2>/dev/null || true; cleanup' EXIT
flock -x -o "$PLAY_DIR" sleep 600 </dev/null >/dev/null 2>&1 &
HOLDER=$!
# The holder has the lock once another try at it fails.
for i in $(seq 50); do
    flock -x -n -o "$PLAY_DIR" true || break
    pause 0.1
done
! flock -x -n -o "$PLAY_DIR" true || fail "the holder never took the folder's lock"

# The share of the window's client area, in percent, that is black: what a window that does not
# paint shows once it is mapped again.
black_share() {
    local height
    read -r _ height < <(window_size "$1")
    import -silent -window "$1" -crop "${CLIENT_WIDTH}x${CLIENT_HEIGHT}+0+$((height - CLIENT_HEIGHT))" \
        -depth 8 txt:- | awk '!/^#/ {n++; if (/#000000/) b++} END {print int(100 * b / n)}'
}

# Only the upper lane's cat ever comes, and the rider stays in the lower lane: no crash.
start_at_time_of_day 17:00:00 env -C "$PLAY_DIR" "$PROGRAM"
id=$(wait_for_window "^PIKO!") || fail "the window never mapped"
# Where the window's thread sleeps in the kernel, every 20 ms from now until the record's box is
# closed: never in a wait for a lock.
waits=$PLAY_DIR/waits
: >"$waits"
(
    while [ -r "/proc/$GAME_PID/task/$GAME_PID/wchan" ]; do
        wchan=""
        { read -r wchan <"/proc/$GAME_PID/task/$GAME_PID/wchan" || [ -n "$wchan" ]; } 2>/dev/null &&
            echo "$wchan" >>"$waits"
        pause 0.02
    done
) &
SAMPLER=$!
# 東京, the shortest ride, at full speed; in keyboard mode Return speeds up by 5.
xdotool windowactivate --sync "$id" key --delay 80 F10 Right Return Return
choose_keyboard_mode "$id"
xdotool windowactivate --sync "$id" key --delay 80 Return Return Return Return Return Return \
    Return Return Return Return Return Return
arrival=$(wait_for_window "^piko$" 90) || fail "the ride to 東京 never arrived while the lock was held"
kill -0 "$HOLDER" || fail "the lock's holder ended before the arrival"
[[ "$(tr -d '\r' <"$PLAY_DIR/piko.sav" | paste -sd' ')" =~ ^[1-9][0-9]*\ 0\ 0\ 0$ ]] ||
    fail "with the lock held the arrival left the file $(tr '\r\n' ' |' <"$PLAY_DIR/piko.sav")"
echo "with the lock held by another process, the arrival saved $(head -n1 "$PLAY_DIR/piko.sav" | tr -d '\r') s for 東京"

# What the window shows now, with the arrival's box open, is what it must show again once mapped.
before=$(black_share "$id")
xdotool windowunmap --sync "$id" windowmap --sync "$id"
for i in $(seq 50); do
    share=$(black_share "$id")
    [ "$share" -le $((before + 2)) ] && break
    pause 0.1
done
[ "$share" -le $((before + 2)) ] || fail "mapped again, the window is $share % black, $before % before"
echo "unmapped and mapped again with the lock still held, the window is $share % black, $before % before"
xdotool windowactivate --sync "$arrival" key Return
record=$(wait_for_window "^piko$" 10 "$arrival") || fail "the ride to 東京 brought no record box"
xdotool windowactivate --sync "$record" key Return
kill "$SAMPLER"
[ -s "$waits" ] || fail "the window's thread was never seen"
! grep -q lock "$waits" || fail "the window's thread waited for a lock: $(grep lock "$waits" | sort -u)"
echo "the window's thread slept only in: $(grep -v '^$' "$waits" | sort -u | tr '\n' ' ')"
xdotool windowactivate --sync "$id" key --clearmodifiers alt+F4
expect_exit 0
echo "PASS: a lock held by another process delayed the save and froze nothing"
