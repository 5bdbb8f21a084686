#pragma once
// Puts a top-level window's frame, not its client area, at a point of the screen, moved just
// enough to lie inside the screen's available area. A window manager that tells the frame's
// extents before the window is mapped lets it open in its place; one that does not (or not yet)
// has the window moved once into its place after the first activation.
#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QRect>

class QWidget;

// The nearest point to `topLeft` that puts a frame of `frame` inside `area`; a frame larger than
// the area keeps its top left corner inside it.
QPoint insideArea(QPoint topLeft, QSize frame, const QRect& area);

class FramePlacement : public QObject {
public:
    FramePlacement(QWidget& window, QPoint frameTopLeft);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void requestFrameExtents();
    // Where the frame goes, with the extents `frame`.
    void placeFrame(const QMargins& frame);
    void placeBeforeMapping();
    void moveOnce();

    QWidget& m_window;
    QPoint m_designTopLeft;
    QPoint m_frameTopLeft;
};
