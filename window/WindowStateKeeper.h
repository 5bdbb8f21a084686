#pragma once
// Keeps the game's windows in their normal state, at their fixed size: a maximise or full screen
// that a title bar or the desktop asks for is undone at once, and on native Wayland a window
// minimised from the toolkit's own title bar is shown again.
#include <QObject>

class WindowStateKeeper : public QObject {
public:
    WindowStateKeeper();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void stateChanged(Qt::WindowState state);
};
