#include "window/WindowStateKeeper.h"

#ifdef PIKO_WAYLAND
#include "window/wayland/WaylandWindowState.h"
#endif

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
    if (!watched->isWidgetType() || event->type() != QEvent::Show)
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    const Qt::WindowType type = widget->windowType();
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
#ifdef PIKO_WAYLAND
        if (onNativeWayland())
            undoWaylandResize(*window, state);
#endif
        window->setWindowStates(window->windowStates() & ~kEnlarged);
    }
#ifdef PIKO_WAYLAND
    else if (state == Qt::WindowMinimized && onNativeWayland()) {
        showWaylandWindowAgain(*window);
    }
#endif
}
