#pragma once
// Keeps the game's windows in their normal state, at their fixed size: a maximise or full screen
// that a title bar or the desktop asks for is undone at once, and a window minimised from Qt's
// own Wayland title bar is shown again. The game has no such buttons; on Wayland the toolkit
// draws them anyway, and a fixed-size window that the compositor maximises ends the connection.
#include <QObject>

class QWindow;

class WindowStateKeeper : public QObject {
public:
    WindowStateKeeper();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void stateChanged(Qt::WindowState state);
};
