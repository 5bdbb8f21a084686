#pragma once
// The game's window as a pad sees it: whether it is the active window, where the player is (the
// ride, a box, the menus), and the way in for an action: the form's handler through its event
// boundary, or a key press delivered where the keyboard's would go.
#include "window/gamepads/GamepadAction.h"

class QWidget;

class GamepadTarget {
public:
    GamepadTarget(TForm1& form, QWidget& window);

    // The game's window or one of its boxes is the active window.
    bool isActive() const;
    GamepadScene scene() const;
    void act(const GamepadAction& action);

private:
    void pressKey(Qt::Key key);

    TForm1& m_form;
    QWidget& m_window;
};
