#pragma once
// The game's window as a pad sees it: whether it is the active window, where the player is (the
// ride, a box, the menus), and the way in for an action: the form's handler through its event
// boundary, or a key press delivered where the keyboard's would go. Without a window (the box of
// a start that failed before there was one) the pads see only the boxes.
#include "window/gamepads/GamepadAction.h"

class QWidget;
class WindowSystem;

class GamepadTarget {
public:
    // `desktop` is told of each press, which neither a key nor the pointer gave it.
    GamepadTarget(const WindowSystem& desktop, TForm1& form, QWidget& window);
    // The boxes alone, with no game window behind them.
    explicit GamepadTarget(const WindowSystem& desktop);

    // The game's window or one of its boxes is the active window.
    bool isActive() const;
    GamepadScene scene() const;
    void act(const GamepadAction& action);

private:
    void pressKey(Qt::Key key);
    void leaveMenus();

    const WindowSystem* m_desktop;
    TForm1* m_form = nullptr;
    QWidget* m_window = nullptr;
};
