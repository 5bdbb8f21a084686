# The tune is silent while the rider waits and plays once the ride's clock runs: the game's own,
# and a player's own General MIDI tune with instruments the game's soundfont lacks (a violin and a
# piano), which plays through the complete set.
source "$(dirname "$0")/lib.sh"
PLAYERS_TUNE=$(cd "$(dirname "$0")/../tune/fixtures" && pwd)/violin-piano.mid

# Plays one ride's start with the play folder's piko.mid replaced by $2 (none: the game's own).
tune_plays() {
    local name=$1 tune=${2:-} id before during
    make_play_dir
    [ -n "$tune" ] && cp "$tune" "$PLAY_DIR/piko.mid"
    start_game
    id=$(wait_for_window "^PIKO!") || fail "$name: the window never mapped"
    before=$(sink_level 2)
    awk -v l="$before" 'BEGIN {exit !(l < 0.001)}' || fail "$name: sound before the ride: RMS $before"
    click_client "$id" 28 160 # the accelerate pad
    sleep 1.5                 # the first clock tick starts the tune
    during=$(sink_level 3)
    awk -v l="$during" 'BEGIN {exit !(l > 0.01)}' || fail "$name: no tune during the ride: RMS $during"
    xdotool windowactivate --sync "$id" key --clearmodifiers alt+F4
    expect_exit 0
    echo "PASS: $name: RMS $before before the ride, $during during it"
}

tune_plays "the game's tune"
tune_plays "a player's violin and piano" "$PLAYERS_TUNE"
