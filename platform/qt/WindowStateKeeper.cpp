#include "WindowStateKeeper.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

#include <wayland-client.h>

namespace {

constexpr Qt::WindowStates kResized = Qt::WindowMaximized | Qt::WindowFullScreen;

// The requests of xdg_toplevel, by their number in the protocol (xdg-shell, stable).
constexpr uint32_t kUnsetMaximized = 10;
constexpr uint32_t kUnsetFullscreen = 12;

bool onWayland() {
    return QGuiApplication::platformName() == QLatin1String("wayland");
}

// The toolkit has already asked the compositor to maximise and counts the window as normal until
// the compositor answers; asked through the toolkit, the undo would not be sent. So it goes out
// straight behind the request, and the compositor's answer is a normal state.
void undoOnWayland(QWindow& window, Qt::WindowStates states) {
    auto* toplevel =
        static_cast<wl_proxy*>(QGuiApplication::platformNativeInterface()->nativeResourceForWindow(
            "xdg_toplevel", &window));
    if (!toplevel)
        return;
    const uint32_t version = wl_proxy_get_version(toplevel);
    if (states & Qt::WindowMaximized)
        wl_proxy_marshal_flags(toplevel, kUnsetMaximized, nullptr, version, 0);
    if (states & Qt::WindowFullScreen)
        wl_proxy_marshal_flags(toplevel, kUnsetFullscreen, nullptr, version, 0);
}

// A minimised Wayland window has no way back that the game controls, and some compositors
// offer the player none: mapped anew, it is back on the screen. Later, not at once: the title
// bar that asked is still at work and goes with the old surface.
void showAgain(QWindow& window) {
    QTimer::singleShot(0, &window, [&window] {
        window.hide();
        window.show();
    });
}

} // namespace

WindowStateKeeper::WindowStateKeeper() {
    qApp->installEventFilter(this);
}

bool WindowStateKeeper::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Show || !watched->isWidgetType())
        return false;
    const auto* widget = static_cast<QWidget*>(watched);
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
    if (state & kResized) {
        if (onWayland())
            undoOnWayland(*window, state);
        window->setWindowStates(window->windowStates() & ~kResized);
    } else if (state == Qt::WindowMinimized && onWayland()) {
        showAgain(*window);
    }
}
