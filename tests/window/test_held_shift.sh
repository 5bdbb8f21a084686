# In keyboard mode a held Shift brakes on, from 60 down to 0, at the X server's own repeat delay
# and rate, although the server repeats no modifier key: also after Shift came up before a key
# whose release then reports another symbol than its press, and while Return is still held, which
# the server goes on repeating.
source "$(dirname "$0")/lib.sh"
# A delay far from the usual half second shows that the server's own setting is the one kept.
xset r rate 2500 50
make_play_dir
# Only the upper lane's cat ever comes onto the road, and the rider stays in the lower lane: by the
# rules no crash can end the ride, however long the test takes.
start_at_time_of_day 17:00:00 env -C "$PLAY_DIR" "$PROGRAM"
id=$(wait_for_window "^PIKO!") || fail "the window never mapped"
speed_print() { client_print "$id" 168 144 70 12; }
distance_print() { client_print "$id" 8 120 60 12; }
# The speed's read-out once the game has taken every key sent: the same twice, a moment apart.
settled_speed() {
    local before now
    now=$(speed_print)
    while [ "$now" != "${before:-}" ]; do
        before=$now
        pause 0.2
        now=$(speed_print)
    done
    echo "$now"
}
# Waits up to ten seconds for a read-out to show the given print; false when it never does.
shows() {
    local print=$1 what=$2 i
    for i in $(seq 50); do
        [ "$("${what}_print")" = "$print" ] && return 0
        pause 0.2
    done
    return 1
}
at_zero=$(speed_print)
at_start=$(distance_print)
choose_keyboard_mode "$id"
# The key 1 pressed with Shift down is "!", and let go after Shift it is "1".
xdotool keydown shift keydown 1 keyup shift keyup 1
xdotool key --delay 30 Return Return Return Return Return Return Return Return Return Return Return
at_55=$(settled_speed)
[ "$at_55" != "$at_zero" ] || fail "Enter did not accelerate"
xdotool key Return
xdotool keydown shift
# Its first step down at once, the next not before the server's delay: still 55 a second on, when
# a delay of the usual half second would have braked to 0.
pause 1
[ "$(speed_print)" = "$at_55" ] || fail "a held Shift repeated before the server's delay"
shows "$at_zero" speed || fail "a held Shift did not brake to 0"
xdotool keyup shift
xdotool key --delay 80 F10 Return Return
shows "$at_start" distance || fail "the menu's reset did not start a new ride"
xdotool key --delay 30 Return Return Return Return Return Return Return Return Return Return Return
[ "$(settled_speed)" = "$at_55" ] || fail "Enter did not accelerate to 55 again"
xdotool keydown Return keydown shift
pause 1
[ "$(speed_print)" = "$at_55" ] || fail "a Shift pressed while Return was held repeated before the server's delay"
shows "$at_zero" speed || fail "a Shift pressed while Return was held did not brake to 0"
xdotool keyup Return keyup shift
xdotool search --onlyvisible --name "^piko$" >/dev/null 2>&1 && fail "a box opened during the ride"
xdotool windowactivate --sync "$id" key --clearmodifiers alt+F4
expect_exit 0
echo "PASS: a held Shift braked 60 to 0 after the server's delay of 2500 ms, also over a held Return"
