#pragma once
// Keeps the game's windows in their normal state, at their fixed size: a maximise or full screen
// that a title bar or the desktop asks for is undone at once, and a window minimised where the
// player may have no way back is shown again.
#include <QObject>

class WindowStateKeeper : public QObject {
public:
    WindowStateKeeper();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void stateChanged(Qt::WindowState state);
};
