# The tune is silent while the rider waits and plays once the ride's clock runs.
source "$(dirname "$0")/lib.sh"
make_play_dir
start_game
id=$(wait_for_window "^PIKO!") || fail "the window never mapped"
before=$(sink_level 2)
awk -v l="$before" 'BEGIN {exit !(l < 0.001)}' || fail "sound before the ride: RMS $before"
click_client "$id" 28 160 # the accelerate pad
sleep 1.5                 # the first clock tick starts the tune
during=$(sink_level 3)
awk -v l="$during" 'BEGIN {exit !(l > 0.01)}' || fail "no tune during the ride: RMS $during"
xdotool windowactivate --sync "$id" key --clearmodifiers alt+F4
expect_exit 0
echo "PASS: RMS $before before the ride, $during during it"
