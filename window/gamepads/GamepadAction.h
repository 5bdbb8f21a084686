#pragma once
// What a control does where the player is: in the ride, one of the form's handlers, as the
// on-screen panel calls it; in a box or the menus, the key the keyboard would press there, or all
// the way out of the menus back to the ride.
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
    // Whether the key is pressed until the menus are left: an open menu and the menu bar that
    // kept the keyboard close at one press, as a pad player expects of B, not at one a level.
    bool leavesMenus = false;
};

std::optional<GamepadAction> gamepadAction(GamepadControl control, GamepadScene scene);
