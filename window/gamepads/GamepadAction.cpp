#include "window/gamepads/GamepadAction.h"

#include <array>

namespace {

struct Mapping {
    GamepadControl control;
    GamepadScene scene;
    GamepadAction action;
};

constexpr GamepadAction handler(void (TForm1::*click)()) {
    return GamepadAction{.handler = click, .repeats = true};
}

constexpr GamepadAction key(Qt::Key key, bool repeats) {
    return GamepadAction{.key = key, .repeats = repeats};
}

constexpr GamepadAction leaveMenus() {
    return GamepadAction{.key = Qt::Key_Escape, .leavesMenus = true};
}

// In the ride the controls are the panel's pads and arrow buttons, and Start opens the menu bar as
// F10 does; in the menus the arrow keys and Return, while B and Start leave them for the ride; in a
// box A and B close it, as Return and Escape do.
constexpr std::array<Mapping, 18> kMappings{{
    {GamepadControl::Up, GamepadScene::Ride, handler(&TForm1::Button1Click)},
    {GamepadControl::Down, GamepadScene::Ride, handler(&TForm1::Button4Click)},
    {GamepadControl::Left, GamepadScene::Ride, handler(&TForm1::Button2Click)},
    {GamepadControl::Right, GamepadScene::Ride, handler(&TForm1::Button3Click)},
    {GamepadControl::South, GamepadScene::Ride, handler(&TForm1::Panel1Click)},
    {GamepadControl::RightTrigger, GamepadScene::Ride, handler(&TForm1::Panel1Click)},
    {GamepadControl::East, GamepadScene::Ride, handler(&TForm1::Panel2Click)},
    {GamepadControl::LeftTrigger, GamepadScene::Ride, handler(&TForm1::Panel2Click)},
    {GamepadControl::Start, GamepadScene::Ride, key(Qt::Key_F10, false)},
    {GamepadControl::Up, GamepadScene::Menu, key(Qt::Key_Up, true)},
    {GamepadControl::Down, GamepadScene::Menu, key(Qt::Key_Down, true)},
    {GamepadControl::Left, GamepadScene::Menu, key(Qt::Key_Left, true)},
    {GamepadControl::Right, GamepadScene::Menu, key(Qt::Key_Right, true)},
    {GamepadControl::South, GamepadScene::Menu, key(Qt::Key_Return, false)},
    {GamepadControl::East, GamepadScene::Menu, leaveMenus()},
    {GamepadControl::Start, GamepadScene::Menu, leaveMenus()},
    {GamepadControl::South, GamepadScene::Box, key(Qt::Key_Return, false)},
    {GamepadControl::East, GamepadScene::Box, key(Qt::Key_Escape, false)},
}};

} // namespace

std::optional<GamepadAction> gamepadAction(GamepadControl control, GamepadScene scene) {
    for (const Mapping& mapping : kMappings)
        if (mapping.control == control && mapping.scene == scene)
            return mapping.action;
    return std::nullopt;
}
