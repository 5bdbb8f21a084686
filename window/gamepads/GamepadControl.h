#pragma once
// What the player does on a pad, whichever pad and whichever of its inputs: the d-pad and the
// left stick give the four directions, the face buttons and the triggers the rest.
enum class GamepadControl {
    Up,
    Down,
    Left,
    Right,
    South, // A on the common layout
    East,  // B
    Start,
    RightTrigger,
    LeftTrigger,
};

// One physical input of one pad, so that two inputs giving the same control are held apart.
struct GamepadInput {
    int pad = 0;
    int input = 0;

    bool operator==(const GamepadInput&) const = default;
};
