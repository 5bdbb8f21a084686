# In keyboard mode a held Shift brakes on, from 60 down to 0, at the X server's own repeat delay
# and rate, although the server repeats no modifier key: also after Shift came up before a key
# whose release then reports another symbol than its press, and while Return is still held, which
# the server goes on repeating.
source "$(dirname "$0")/lib.sh"
# A delay far from the usual half second shows that the server's own setting is the one kept.
read -r old_delay old_rate < <(xset q | awk '/auto repeat delay:/ {print $4, $7}')
restore_repeat() {
    xset r rate "$old_delay" "$old_rate"
    cleanup
}
trap restore_repeat EXIT
xset r rate 1200 50
make_play_dir
start_game
id=$(wait_for_window "^PIKO!") || fail "the window never mapped"
speed_print() { client_print "$id" 168 144 70 12; }
at_zero=$(speed_print)
distance_print() { client_print "$id" 8 120 60 12; }
at_start=$(distance_print)
choose_keyboard_mode "$id"
# The key 1 pressed with Shift down is "!", and let go after Shift it is "1".
xdotool keydown shift keydown 1 keyup shift keyup 1
# The ride must end within about three seconds: after that a cat or the police car may be on it.
xdotool key --delay 30 Return Return Return Return Return Return Return Return Return Return Return
at_55=$(speed_print)
[ "$at_55" != "$at_zero" ] || fail "Enter did not accelerate"
xdotool key Return
xdotool keydown shift
sleep 0.6
[ "$(speed_print)" = "$at_55" ] || fail "a held Shift repeated before the server's delay"
sleep 1.4
after=$(speed_print)
xdotool keyup shift
[ "$after" = "$at_zero" ] || fail "a held Shift did not brake to 0"
xdotool key --delay 80 F10 Return Return
[ "$(distance_print)" = "$at_start" ] || fail "the menu's reset did not start a new ride"
xdotool key --delay 30 Return Return Return Return Return Return Return Return Return Return Return
xdotool keydown Return keydown shift
sleep 0.6
[ "$(speed_print)" = "$at_55" ] || fail "a Shift pressed while Return was held repeated before the server's delay"
sleep 1.4
after=$(speed_print)
xdotool keyup Return keyup shift
[ "$after" = "$at_zero" ] || fail "a Shift pressed while Return was held did not brake to 0"
xdotool search --onlyvisible --name "^piko$" >/dev/null 2>&1 && fail "a box opened during the ride"
xdotool windowactivate --sync "$id" key --clearmodifiers alt+F4
expect_exit 0
echo "PASS: a held Shift braked 60 to 0 after the server's delay of 1200 ms, also over a held Return"
