#pragma once
// Places a top-level window's frame where the toolkit knows the frame: the window opens with its
// client area at the point, kept inside the screen, and once it is first activated, framed by then,
// the frame is moved there if it is not.
#include <QObject>
#include <QPoint>

class QWidget;

class PlainPlacement : public QObject {
public:
    PlainPlacement(QWidget& window, QPoint frameTopLeft);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& m_window;
    QPoint m_designTopLeft;
    QPoint m_frameTopLeft;
};
