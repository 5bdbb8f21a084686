/*
 * Looks up what a pad control does in a given scene, from a constant table with one row for each
 * pair that acts. An action built here carries either a click handler of the form or a key, and a
 * flag for whether it repeats. A pair without a row yields nothing, so a control can act in one
 * scene and do nothing in another.
 */
#include "window/pad/PadAction.h"

#include <array>

namespace {

struct Mapping {
    PadControl control;
    PadScene scene;
    PadAction action;
};

constexpr PadAction handler(void (TForm1::*click)()) {
    return PadAction{.handler = click, .repeats = true};
}

// The row decides about repeating here, unlike for handlers: the arrows repeat, while F10, Return
// and Escape do not.
constexpr PadAction key(Qt::Key key, bool repeats) {
    return PadAction{.key = key, .repeats = repeats};
}

// In the ride the controls are the panel's pads and arrow buttons; in the menus the arrow keys,
// Return and Escape; in a box only A, which presses its button as Return does.
constexpr std::array<Mapping, 16> kMappings{{
    {PadControl::Up, PadScene::Ride, handler(&TForm1::Button1Click)},
    {PadControl::Down, PadScene::Ride, handler(&TForm1::Button4Click)},
    {PadControl::Left, PadScene::Ride, handler(&TForm1::Button2Click)},
    {PadControl::Right, PadScene::Ride, handler(&TForm1::Button3Click)},
    {PadControl::South, PadScene::Ride, handler(&TForm1::Panel1Click)},
    {PadControl::RightTrigger, PadScene::Ride, handler(&TForm1::Panel1Click)},
    {PadControl::East, PadScene::Ride, handler(&TForm1::Panel2Click)},
    {PadControl::LeftTrigger, PadScene::Ride, handler(&TForm1::Panel2Click)},
    {PadControl::Start, PadScene::Ride, key(Qt::Key_F10, false)},
    {PadControl::Up, PadScene::Menu, key(Qt::Key_Up, true)},
    {PadControl::Down, PadScene::Menu, key(Qt::Key_Down, true)},
    {PadControl::Left, PadScene::Menu, key(Qt::Key_Left, true)},
    {PadControl::Right, PadScene::Menu, key(Qt::Key_Right, true)},
    {PadControl::South, PadScene::Menu, key(Qt::Key_Return, false)},
    {PadControl::East, PadScene::Menu, key(Qt::Key_Escape, false)},
    {PadControl::South, PadScene::Box, key(Qt::Key_Return, false)},
}};

} // namespace

std::optional<PadAction> padAction(PadControl control, PadScene scene) {
    for (const Mapping& mapping : kMappings)
        if (mapping.control == control && mapping.scene == scene)
            return mapping.action;
    // Left in a box ends here, for instance, so the caller must check the result before using it.
    return std::nullopt;
}
