# Every kind of broken tune, a machine with no sound output, a synthesizer library that cannot be
# loaded and one that lacks a function give the start-up error box and exit code 1; the game's
# window is never mapped, not even for a moment while the tune opens, and nothing hangs.
source "$(dirname "$0")/lib.sh"

midi_header() { printf 'MThd\0\0\0\6\0\1\0\1\1\340'; }
valid_tune() { cat "$BUILD_DIR/piko.mid"; }

kinds=(empty truncated "junk after header" "header without tracks" "another chunk before the track"
    "enormous length" directory text)

write_tune() {
    local kind=$1 file=$PLAY_DIR/piko.mid
    rm -rf "$file"
    case "$kind" in
    empty) : >"$file" ;;
    truncated) valid_tune | head -c 40 >"$file" ;;
    "junk after header") { midi_header; printf 'this is not a track at all'; } >"$file" ;;
    "header without tracks") midi_header >"$file" ;;
    "another chunk before the track")
        { midi_header; printf 'Junk\0\0\0\4abcdMTrk\0\0\0\4\0\377\57\0'; } >"$file" ;;
    "enormous length") { midi_header; printf 'MTrk\377\377\377\360\0\377\57\0'; } >"$file" ;;
    directory) mkdir "$file" ;;
    text) echo "piko" >"$file" ;;
    esac
}

# Every row is a game of its own with a play folder of its own, all started at once, so that the
# test waits for one start-up rather than one for each row. A row's game starts in a play folder
# like the player's, which the row's command may change first.
ROOT_DIR=$PLAY_DIR
ROWS=()
GAMES=()
trap 'kill "${GAMES[@]}" 2>/dev/null || true; PLAY_DIR=$ROOT_DIR; cleanup' EXIT
start_row() {
    local what=$1 n=${#ROWS[@]}
    shift
    ROWS+=("$what")
    PLAY_DIR=$ROOT_DIR/$n
    mkdir "$PLAY_DIR"
    make_play_dir
    "$@"
    GAMES+=("$GAME_PID")
}
# Makes row $1's game, its play folder and its log the ones the helpers and a failure speak of.
row_game() {
    PLAY_DIR=$ROOT_DIR/$1
    GAME_PID=${GAMES[$1]}
}

a_broken_tune() {
    write_tune "$1"
    start_game
}
# No sound output: no sound server to reach and no sound card.
no_sound_output() {
    : >"$PLAY_DIR/no-alsa.conf"
    PULSE_SERVER="unix:$PLAY_DIR/no-server" ALSA_CONFIG_PATH="$PLAY_DIR/no-alsa.conf" start_game
}
# A synthesizer library the dynamic loader finds first and cannot load.
a_broken_library() {
    mkdir "$PLAY_DIR/lib"
    : >"$PLAY_DIR/lib/libfluidsynth.so.3"
    LD_LIBRARY_PATH="$PLAY_DIR/lib" start_game
}
# One that loads but lacks a function the game calls.
an_incomplete_library() {
    LD_LIBRARY_PATH="$BUILD_DIR/fluid-stand-in" start_game
}

watch_mapped_windows
for kind in "${kinds[@]}"; do
    start_row "$kind" a_broken_tune "$kind"
done
start_row "no sound output" no_sound_output
start_row "a broken synthesizer library" a_broken_library
start_row "a synthesizer library lacking a function" an_incomplete_library

# Every box is there before the first key, so that none that maps takes the keyboard from another.
BOXES=()
for n in "${!ROWS[@]}"; do
    row_game "$n"
    id=$(WINDOW_OF=$GAME_PID wait_for_window "アプリケーション エラー" 30) || fail "${ROWS[$n]}: no start-up error box"
    BOXES+=("$id")
done
for n in "${!ROWS[@]}"; do
    row_game "$n"
    xdotool search --name "^PIKO!" >/dev/null 2>&1 && fail "${ROWS[$n]}: the game's window exists"
    xdotool windowactivate --sync "${BOXES[$n]}" key Return
    expect_exit 1
    echo "ok: ${ROWS[$n]}"
done
# The window watcher writes beside the rows' folders.
PLAY_DIR=$ROOT_DIR
expect_never_mapped "^PIKO!" "one of the rows ($(IFS=,; echo "${ROWS[*]}"))"
echo "PASS: every broken tune, the missing sound output and a broken or incomplete library end in the start-up error"
