/*
 * Watches the whole application for windows and dialogs being shown, connects to each one's state
 * signal, and reverses an unwanted state when that signal reports it.
 */
#include "window/WindowStateKeeper.h"

#include "window/WindowSystems.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace {

// The states a fixed-size window has no use for.
constexpr Qt::WindowStates kEnlarged = Qt::WindowMaximized | Qt::WindowFullScreen;

} // namespace

WindowStateKeeper::WindowStateKeeper() {
    qApp->installEventFilter(this);
}

bool WindowStateKeeper::eventFilter(QObject* watched, QEvent* event) {
    // Returning false here and below lets every event go on to its receiver.
    if (!watched->isWidgetType() || event->type() != QEvent::Show)
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    const Qt::WindowType type = widget->windowType();
    // The native window behind a widget exists by the time it is shown. A window may be shown many
    // times, and the unique connection keeps one change from being handled more than once.
    if (widget->isWindow() && (type == Qt::Window || type == Qt::Dialog))
        connect(widget->windowHandle(), &QWindow::windowStateChanged, this,
                &WindowStateKeeper::stateChanged, Qt::UniqueConnection);
    return false;
}

void WindowStateKeeper::stateChanged(Qt::WindowState state) {
    auto* window = qobject_cast<QWindow*>(sender());
    if (!window)
        return;
    if (state & kEnlarged) {
        windowSystem().undoEnlarge(*window, state);
        // Only the two enlarged bits are cleared, so any other state the window has is kept. The
        // change this signals matches neither branch unless the window is minimised.
        window->setWindowStates(window->windowStates() & ~kEnlarged);
    } else if (state == Qt::WindowMinimized) {
        windowSystem().undoMinimise(*window);
    }
}
