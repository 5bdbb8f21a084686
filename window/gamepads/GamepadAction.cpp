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

// In the ride the controls are the panel's pads and arrow buttons; in the menus the arrow keys,
// Return and Escape; in a box only A, which presses its button as Return does.
constexpr std::array<Mapping, 16> kMappings{{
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
    {GamepadControl::East, GamepadScene::Menu, key(Qt::Key_Escape, false)},
    {GamepadControl::South, GamepadScene::Box, key(Qt::Key_Return, false)},
}};

} // namespace

std::optional<GamepadAction> gamepadAction(GamepadControl control, GamepadScene scene) {
    for (const Mapping& mapping : kMappings)
        if (mapping.control == control && mapping.scene == scene)
            return mapping.action;
    return std::nullopt;
}
