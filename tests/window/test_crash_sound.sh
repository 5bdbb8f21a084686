# A crash is heard: the sound theme's alert plays on the sound server between the crash and the
# closing of its box, and is short. The tune is a silent one here, so any sound is the alert's.
source "$(dirname "$0")/lib.sh"
if [ ! -e /usr/share/sounds/freedesktop/stereo/bell.oga ]; then
    echo "The freedesktop sound theme is not installed: the crash sound is the display's bell."
    exit 77
fi
make_play_dir
# A valid tune with no notes.
printf 'MThd\0\0\0\6\0\1\0\1\1\340MTrk\0\0\0\4\0\377\57\0' >"$PLAY_DIR/piko.mid"
start_game
id=$(wait_for_window "^PIKO!") || fail "the window never mapped"

recording=$PLAY_DIR/crash.raw
parec -d nullsink.monitor --raw --format=s16le --rate=44100 --channels=2 >"$recording" &
recorder=$!
# Full speed in the lower lane: the lower cat or the police car hits the rider within seconds.
for step in $(seq 12); do
    click_client "$id" 28 160
    sleep 0.6 # slower than a double-click, which the pad counts once
done
box=$(wait_for_window "^Piko$" 60) || fail "no crash within a minute"
sleep 1
kill "$recorder"
wait "$recorder" 2>/dev/null || true
crash=$(peak_level "$recording")
after=$(sink_level 1)
xdotool windowactivate --sync "$box" key Return
awk -v l="$crash" 'BEGIN {exit !(l > 0.05)}' || fail "no sound at the crash: peak $crash"
awk -v l="$after" 'BEGIN {exit !(l < 0.001)}' || fail "still sounding a second after the crash: RMS $after"
xdotool windowactivate --sync "$id" key --clearmodifiers alt+F4
expect_exit 0
echo "PASS: peak $crash at the crash, RMS $after a second later"
