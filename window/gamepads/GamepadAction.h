#pragma once
// What a control does where the player is: in the ride, one of the form's handlers, as the
// on-screen panel calls it; in a box or the menus, the key the keyboard would press there.
#include "Unit1/TForm1.h"
#include "window/gamepads/GamepadControl.h"

#include <Qt>

#include <optional>

enum class GamepadScene {
    Ride,
    Box,
    Menu,
};

struct GamepadAction {
    // One of the form's handlers, or null where the action is a key.
    void (TForm1::*handler)() = nullptr;
    Qt::Key key = Qt::Key_unknown;
    // Whether a held control goes on acting at the desktop's key repeat.
    bool repeats = false;
};

std::optional<GamepadAction> gamepadAction(GamepadControl control, GamepadScene scene);
