/*
 * Takes the repeat from the compositor and passes modal boxes and state changes to the Wayland
 * helpers, with the plain system behind it for the rest.
 */
#include "window/wayland/WaylandWindowSystem.h"

#include "window/wayland/WaylandModalBox.h"
#include "window/wayland/WaylandRepeat.h"
#include "window/wayland/WaylandWindowState.h"

#include <QApplication>
#include <QFontMetrics>

#include <algorithm>
#include <cstdio>
#include <unistd.h>

RepeatTiming WaylandWindowSystem::keyRepeat() const {
    if (const auto timing = waylandRepeatTiming())
        return *timing;
    return PlainWindowSystem::keyRepeat();
}

int WaylandWindowSystem::captionWidth(const QString& caption, const QStyle&) const {
    QFont font = QApplication::font();
    font.setPixelSize(14);
    constexpr int kIconSide = 35, kButtonsSide = 77, kBorders = 6;
    // The caption is centred, so the wider side counts twice: 200 pixels of text need 200 + 2 * 77
    // - 6 = 348.
    return QFontMetrics(font).horizontalAdvance(caption) + 2 * std::max(kIconSide, kButtonsSide) -
           kBorders;
}

void WaylandWindowSystem::markModal(QWindow& box) const {
    markWaylandModal(box);
}

void WaylandWindowSystem::undoEnlarge(QWindow& window, Qt::WindowStates states) const {
    undoWaylandResize(window, states);
}

void WaylandWindowSystem::undoMinimise(QWindow& window) const {
    showWaylandWindowAgain(window);
}

int WaylandWindowSystem::endProgram(int exitCode) const {
    // _exit() does not flush the C streams as a normal exit would, so their buffered output goes
    // out first.
    std::fflush(nullptr);
    _exit(exitCode);
}
