# The tune is silent while the rider waits and plays once the ride's clock runs, each at its own
# level on the sound server: the game's own at the level it was mixed for, and a player's own
# General MIDI tune with instruments the game's soundfont lacks (a violin and a piano), which plays
# through the complete set at FluidSynth's default gain, about 8 dB below.
source "$(dirname "$0")/lib.sh"
PLAYERS_TUNE=$(cd "$(dirname "$0")/../tune/fixtures" && pwd)/violin-piano.mid

# The levels this test measures on the sink over the same three seconds of each tune's start (from
# half a second in), in dB RMS: steady to 0.1 dB from run to run, also beside two CPU-bound
# processes. Either tune at the other one's gain lies 8 dB away, far outside the 1 dB allowed.
GAME_TUNE_DB=-27.0
PLAYERS_TUNE_DB=-33.7

# Plays one ride's start with the play folder's piko.mid replaced by $3 (none: the game's own),
# and checks that it sounds within 1 dB of $2 dB RMS.
tune_plays() {
    local name=$1 expected=$2 tune=${3:-} id before during db
    make_play_dir
    [ -n "$tune" ] && cp "$tune" "$PLAY_DIR/piko.mid"
    start_game
    id=$(wait_for_window "^PIKO!") || fail "$name: the window never mapped"
    before=$(sink_level 2)
    awk -v l="$before" 'BEGIN {exit !(l < 0.001)}' || fail "$name: sound before the ride: RMS $before"
    click_client "$id" 28 160 # the accelerate pad
    sleep 1.5                 # the first clock tick starts the tune
    during=$(sink_level 3)
    awk -v l="$during" 'BEGIN {exit !(l > 0.001)}' || fail "$name: no tune during the ride: RMS $during"
    db=$(awk -v l="$during" 'BEGIN {printf "%.1f", 20 * log(l) / log(10)}')
    awk -v d="$db" -v e="$expected" 'BEGIN {exit !(d - e <= 1 && e - d <= 1)}' ||
        fail "$name: the tune plays at $db dB RMS, not within 1 dB of $expected dB"
    xdotool windowactivate --sync "$id" key --clearmodifiers alt+F4
    expect_exit 0
    echo "PASS: $name: RMS $before before the ride, $during ($db dB) during it"
}

tune_plays "the game's tune" "$GAME_TUNE_DB"
tune_plays "a player's violin and piano" "$PLAYERS_TUNE_DB" "$PLAYERS_TUNE"
