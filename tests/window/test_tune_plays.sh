# The tune is silent while the rider waits and plays once the ride's clock runs, each at its own
# level on the sound server: the game's own at the level it was mixed for, and a player's own
# General MIDI tune with instruments the game's soundfont lacks, which plays through the complete
# set at FluidSynth's default gain, about 8 dB below. A player's tune sounds on the sound server as
# FluidSynth's own player sounds it with the same soundfont, a loud one (a violin and a piano) and
# a very quiet one (a soft piano about 58 dB below full scale, half its sound through the chorus) alike.
source "$(dirname "$0")/lib.sh"
FIXTURES=$(cd "$(dirname "$0")/../tune/fixtures" && pwd)
SUPPORT=$(cd "$(dirname "$0")/../support" && pwd)
COMPLETE_SOUNDFONT=/usr/share/sounds/sf2/TimGM6mb.sf2
command -v fluidsynth >/dev/null || fail "FluidSynth's own player is not installed (fluidsynth)"

# The levels this test measures on the sink over the same three seconds of each tune, from half a
# second after its first sound, in dB RMS: steady to 0.1 dB from run to run, also beside two
# CPU-bound processes and on a machine loaded far beyond its cores, where the sink goes without
# sound for moments that the measure cuts out. Either of the first two at the other one's gain lies
# 8 dB away, far outside the 1 dB allowed.
GAME_TUNE_DB=-27.0
PLAYERS_TUNE_DB=-33.7
QUIET_TUNE_DB=-57.6
# The game and FluidSynth's player render a tune with the same synthesizer, soundfont and gain: on
# the sink they measure the same to a tenth of a dB.
PLAYER_TOLERANCE_DB=0.5

RECORDER_PID=""
trap 'kill $RECORDER_PID 2>/dev/null || true; cleanup' EXIT

# Records the silent sink into $1 from now on, until stop_recording: returns once the recorder
# writes, for on a busy machine it may take longer to start than the tune.
record_sink() {
    local i
    parec -d nullsink.monitor --raw --format=s16le --rate=44100 --channels=2 >"$1" &
    RECORDER_PID=$!
    for i in $(seq 200); do
        [ -s "$1" ] && return 0
        pause 0.1
    done
    fail "the recorder wrote nothing in 20 s"
}

stop_recording() {
    kill "$RECORDER_PID" 2>/dev/null || true
    wait "$RECORDER_PID" 2>/dev/null || true
    RECORDER_PID=""
}

# Waits, up to 20 s, until the recording $1 holds 3.5 s of the tune's sound; then prints the RMS
# level of its three seconds from half a second after the first sound, in dB, as sink_level.py
# measures it. Fails naming $2 when no sound lasts that long.
level_of_sound() {
    local raw=$1 what=$2 seconds level i
    for i in $(seq 200); do
        read -r seconds level < <(python3 "$SUPPORT/sink_level.py" "$raw")
        [ "$level" != short ] && break
        pause 0.1
    done
    [ "$level" != short ] || fail "$what: $seconds s of sound on the sink after 20 s, not 3.5 s"
    [ "$level" != silent ] || fail "$what: no sound on the sink"
    # A recording that starts with sound began after the tune did.
    sox -t raw -r 44100 -e signed -b 16 -c 2 "$raw" -n trim 0 0.05 stat 2>&1 |
        awk '/^Maximum amplitude/ {exit !($3 == 0)}' || fail "$what: the recording missed the first sound"
    echo "$level"
}

# Fails unless $2 dB lies within $4 dB of $3 dB, saying what $1 measured.
expect_within() {
    awk -v d="$2" -v e="$3" -v t="$4" 'BEGIN {exit !(d - e <= t && e - d <= t)}' ||
        fail "$1 at $2 dB RMS, not within $4 dB of $3 dB"
}

# Plays one ride's start with the play folder's piko.mid replaced by $3 (none: the game's own),
# checks that it sounds within 1 dB of $2 dB RMS, and sets LEVEL to its level in dB.
game_level() {
    local name=$1 expected=$2 tune=${3:-} id before
    make_play_dir
    [ -n "$tune" ] && cp "$tune" "$PLAY_DIR/piko.mid"
    start_game
    id=$(wait_for_window "^PIKO!") || fail "$name: the window never mapped"
    before=$(sink_level 2)
    # The synthesizer writes exact zeros while nothing plays.
    awk -v l="$before" 'BEGIN {exit !(l < 0.0001)}' || fail "$name: sound before the ride: RMS $before"
    record_sink "$PLAY_DIR/ride.raw"
    click_client "$id" 28 160 # the accelerate pad; the first clock tick starts the tune
    LEVEL=$(level_of_sound "$PLAY_DIR/ride.raw" "$name: the ride")
    stop_recording
    expect_within "$name: the tune plays" "$LEVEL" "$expected" 1
    xdotool windowactivate --sync "$id" key --clearmodifiers alt+F4
    expect_exit 0
}

# FluidSynth's own player on the same sink with the complete set, at its defaults but for the
# game's periods (which set how often it renders, not what), playing $1; sets LEVEL to the level
# as level_of_sound measures it.
player_level() {
    local tune=$1
    record_sink "$PLAY_DIR/player.raw"
    # Run as the game is, so that the cleanup ends it should the test fail meanwhile.
    fluidsynth -a pulseaudio -o audio.period-size=1024 -o audio.periods=2 -i -q \
        "$COMPLETE_SOUNDFONT" "$tune" >"$PLAY_DIR/game.log" 2>&1 </dev/null &
    GAME_PID=$!
    LEVEL=$(level_of_sound "$PLAY_DIR/player.raw" "FluidSynth's player on $(basename "$tune")")
    kill "$GAME_PID" 2>/dev/null || true
    wait "$GAME_PID" 2>/dev/null || true
    GAME_PID=""
    stop_recording
}

game_level "the game's tune" "$GAME_TUNE_DB"
echo "PASS: the game's tune: $LEVEL dB RMS"

players_tune() {
    local name=$1 expected=$2 tune=$3 game player
    game_level "$name" "$expected" "$tune"
    game=$LEVEL
    player_level "$tune"
    player=$LEVEL
    expect_within "$name: the game plays it ($game dB) against FluidSynth's player" "$player" "$game" \
        "$PLAYER_TOLERANCE_DB"
    echo "PASS: $name: $game dB RMS in the game, $player dB in FluidSynth's player"
}

players_tune "a player's violin and piano" "$PLAYERS_TUNE_DB" "$FIXTURES/violin-piano.mid"
players_tune "a player's quiet piano" "$QUIET_TUNE_DB" "$FIXTURES/quiet-piano.mid"
