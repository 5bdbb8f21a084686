/*
 * Clamps a frame's corner to an area, each axis by itself.
 */
#include "window/plain/ScreenArea.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

QPoint insideArea(QPoint topLeft, QSize frame, const QRect& area) {
    // QRect's right() is the last column inside, hence the + 1: from 0 to 1919, a frame 800 wide
    // starts at 1120 at most.
    const int x = std::max(area.left(), std::min(topLeft.x(), area.right() + 1 - frame.width()));
    const int y = std::max(area.top(), std::min(topLeft.y(), area.bottom() + 1 - frame.height()));
    return {x, y};
}

QPoint onScreen(QPoint topLeft, QSize frame, const QWidget& window) {
    const QScreen* screen = QGuiApplication::screenAt(topLeft);
    if (!screen)
        screen = window.screen();
    return insideArea(topLeft, frame, screen->availableGeometry());
}
