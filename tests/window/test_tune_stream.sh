# The desktop's mixer shows the tune's stream under the game's name and icon, as a game's sound:
# the sink input's properties on the silent sink, read as the mixer reads them. A property the
# player has set in the environment is kept.
source "$(dirname "$0")/lib.sh"

# Prints the properties of the game's sink input, once its stream is there.
stream_properties() {
    local i
    for i in $(seq 50); do
        pactl list sink-inputs | awk -v pid="$GAME_PID" '
            /^Sink Input #/ { if (mine) exit; block = "" }
            { block = block $0 "\n" }
            $0 ~ "application.process.id = \"" pid "\"" { mine = 1 }
            END { if (mine) printf "%s", block }' >"$PLAY_DIR/stream"
        [ -s "$PLAY_DIR/stream" ] && return 0
        pause 0.1
    done
    return 1
}

expect_property() {
    local key=$1 value=$2
    grep -qxF "		$key = \"$value\"" "$PLAY_DIR/stream" ||
        fail "$key is not \"$value\": $(grep -F "$key = " "$PLAY_DIR/stream" || echo unset)"
}

close_game() {
    xdotool windowactivate --sync "$1" key --clearmodifiers alt+F4
    expect_exit 0
}

make_play_dir
start_game
id=$(wait_for_window "^PIKO!") || fail "the window never mapped"
stream_properties || fail "the game has no stream on the sound server"
expect_property application.name "PIKO!とことこ号"
expect_property application.icon_name io.github.pikotokoto.piko
expect_property media.role game
close_game "$id"

# The variable's name holds a dot, which the shell's own assignment does not take.
(cd "$PLAY_DIR" && exec env "PULSE_PROP_application.icon_name=players-icon" \
    "PULSE_PROP_media.role=music" "$PROGRAM") >"$PLAY_DIR/game.log" 2>&1 &
GAME_PID=$!
id=$(wait_for_window "^PIKO!") || fail "the window never mapped with the player's properties"
stream_properties || fail "the game has no stream on the sound server"
expect_property application.icon_name players-icon
expect_property media.role music
expect_property application.name "PIKO!とことこ号"
close_game "$id"
echo "PASS: the tune's stream is named and sorted as the game's, and keeps the player's own"
