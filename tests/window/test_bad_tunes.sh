# Every kind of broken tune, and a machine with no sound output, gives the start-up error box and
# exit code 1; the game's window never appears and nothing hangs.
source "$(dirname "$0")/lib.sh"

midi_header() { printf 'MThd\0\0\0\6\0\1\0\1\1\340'; }
valid_tune() { cat "$BUILD_DIR/piko.mid"; }

kinds=(empty truncated "junk after header" "header without tracks" "track past the end"
    "enormous length" directory text)

write_tune() {
    local kind=$1 file=$PLAY_DIR/piko.mid
    rm -rf "$file"
    case "$kind" in
    empty) : >"$file" ;;
    truncated) valid_tune | head -c 40 >"$file" ;;
    "junk after header") { midi_header; printf 'this is not a track at all'; } >"$file" ;;
    "header without tracks") midi_header >"$file" ;;
    "track past the end") { midi_header; printf 'MTrk\0\0\1\0\0\377\57\0'; } >"$file" ;;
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
    echo "ok: $what"
}

make_play_dir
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
echo "PASS: every broken tune and the missing sound output end in the start-up error"
