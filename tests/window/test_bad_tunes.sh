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

expect_startup_error() {
    local what=$1 id
    id=$(wait_for_window "アプリケーション エラー") || fail "$what: no start-up error box"
    xdotool search --name "^PIKO!" >/dev/null 2>&1 && fail "$what: the game's window exists"
    xdotool windowactivate --sync "$id" key Return
    expect_exit 1
    expect_never_mapped "^PIKO!" "$what"
    echo "ok: $what"
}

make_play_dir
watch_mapped_windows
for kind in "${kinds[@]}"; do
    write_tune "$kind"
    start_game
    expect_startup_error "$kind"
done

# No sound output: no sound server to reach and no sound card.
make_play_dir
: >"$PLAY_DIR/no-alsa.conf"
PULSE_SERVER="unix:$PLAY_DIR/no-server" ALSA_CONFIG_PATH="$PLAY_DIR/no-alsa.conf" start_game
expect_startup_error "no sound output"

# A synthesizer library the dynamic loader finds first and cannot load.
make_play_dir
mkdir "$PLAY_DIR/lib"
: >"$PLAY_DIR/lib/libfluidsynth.so.3"
LD_LIBRARY_PATH="$PLAY_DIR/lib" start_game
expect_startup_error "a broken synthesizer library"

# One that loads but lacks a function the game calls.
make_play_dir
LD_LIBRARY_PATH="$BUILD_DIR/fluid-stand-in" start_game
expect_startup_error "a synthesizer library lacking a function"
echo "PASS: every broken tune, the missing sound output and a broken or incomplete library end in the start-up error"
