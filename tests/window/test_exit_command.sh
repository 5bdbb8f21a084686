# The menu command "終了" during a ride ends the program with exit code 0, and the tune falls
# silent with it.
source "$(dirname "$0")/lib.sh"
make_play_dir
start_game
id=$(wait_for_window "^PIKO!") || fail "the window never mapped"
click_client "$id" 28 160 # the accelerate pad
pause 1.5                 # the first clock tick starts the tune
during=$(sink_level 1)
awk -v l="$during" 'BEGIN {exit !(l > 0.01)}' || fail "no tune during the ride: RMS $during"
# メニュー > 終了: the first heading, its second item.
xdotool windowactivate --sync "$id" key --delay 80 F10 Return Down Return
expect_exit 0
after=$(sink_level 1)
# With no client left the sink may pass on no samples at all, which the meter calls nan.
case $after in
*nan*) ;;
*) awk -v l="$after" 'BEGIN {exit !(l < 0.001)}' || fail "sound after the exit: RMS $after" ;;
esac
echo "PASS: exit code 0; RMS $during during the ride, $after after the exit"
