#pragma once
// The game's window as a pad sees it: whether it is the active window, where the player is (the
// ride, a box, the menus), and the way in for an action: the form's handler through its event
// boundary, or a key press delivered where the keyboard's would go. Without a window (the box of
// a start that failed before there was one) the pads see only the boxes.
#include "window/gamepads/GamepadAction.h"

class QWidget;

class GamepadTarget {
public:
    GamepadTarget(TForm1& form, QWidget& window);
    // The boxes alone, with no game window behind them.
    GamepadTarget() = default;

    // The game's window or one of its boxes is the active window.
    bool isActive() const;
    GamepadScene scene() const;
    void act(const GamepadAction& action);

private:
    void pressKey(Qt::Key key);
    void leaveMenus();

    TForm1* m_form = nullptr;
    QWidget* m_window = nullptr;
};
