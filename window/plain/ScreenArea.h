#pragma once
// Where a window's frame may lie: inside the available area of a screen, clear of the desktop's
// panels.
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// The nearest point to `topLeft` that puts a frame of `frame` inside `area`; a frame larger than
// the area keeps its top left corner inside it.
QPoint insideArea(QPoint topLeft, QSize frame, const QRect& area);

// The nearest point to `topLeft` that puts the window's frame, of `frame`, inside the available
// area of the screen at `topLeft`, or of the window's own screen where no screen is there.
QPoint onScreen(QPoint topLeft, QSize frame, const QWidget& window);
