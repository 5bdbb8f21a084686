#pragma once
// Puts a top-level window's frame, not its client area, at a point of the screen. A window
// manager that tells the frame's extents before the window is mapped lets it open in its place;
// any other is answered by one move once the frame is known, after the first activation.
#include <QObject>
#include <QPoint>

class QWidget;

class FramePlacement : public QObject {
public:
    FramePlacement(QWidget& window, QPoint frameTopLeft);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& m_window;
    QPoint m_frameTopLeft;
};
