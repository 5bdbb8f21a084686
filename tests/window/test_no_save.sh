# Without piko.sav: the load error comes first, then the window with the ride never reset
# ("残り0" once the drive timer has ticked), and the first ride arrives at once and stops on the
# empty best time with an error box. After that real box the focus is back on "↑", also when
# the window itself had it.
source "$(dirname "$0")/lib.sh"
make_play_dir
rm "$PLAY_DIR/piko.sav"
watch_mapped_windows
start_game
box=$(wait_for_window "^piko$") || fail "no load error box"
xdotool windowactivate --sync "$box" key Return
id=$(wait_for_window "^PIKO!") || fail "the window never mapped"
order=$(mapped_windows | head -n2 | paste -sd'|') || fail "the window watcher fell behind"
[[ "$order" == "piko|PIKO!"* ]] || fail "mapped in the order $order, not the box, then the window"
pause 1 # the drive timer ticks at speed 0 and writes the remaining distance
# Label3 at 8, 120: "残り" and one digit, not the design's "残り5000".
edge=$(ink_right_edge "$id" 8 120 60 12)
[ "$edge" -gt 24 ] && [ "$edge" -lt 36 ] || fail "the remaining-distance read-out ends at $edge"

# Keyboard mode and back leaves the focus with the window; the ride's error box, once closed,
# brings it back to "↑".
choose_keyboard_mode "$id"
choose_mouse_mode "$id"
click_client "$id" 28 160 # the accelerate pad
# The next drive tick arrives: the arrival message, then the error on the empty best time.
arrival=$(wait_for_window "^piko$" 5) || fail "the ride did not arrive at once"
xdotool windowactivate --sync "$arrival" key Return
error=$(wait_for_window "^piko$" 5 "$arrival") || fail "no error box after the arrival"
lane=$(client_print "$id" 16 0 49 20)
xdotool windowactivate --sync "$error" key Return
pause 0.5
xdotool key Return # presses "↑" if it has the focus: the rider goes to the upper lane
pause 0.3
[ "$(client_print "$id" 16 0 49 20)" != "$lane" ] || fail "Enter did not press \"↑\""
xdotool search --onlyvisible --name "^piko$" >/dev/null 2>&1 && fail "another box opened"
xdotool windowactivate --sync "$id" key --clearmodifiers alt+F4
expect_exit 0
echo "PASS: load error first, read-out ending at column $edge, arrival then the error box, focus on \"↑\""
