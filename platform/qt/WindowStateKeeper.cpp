#include "WindowStateKeeper.h"

#include "X11Display.h"

#include <QApplication>
#include <QEvent>
#include <QResizeEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

#include <wayland-client.h>

// Last: Xlib's macros clash with the toolkit's names.
#include <X11/Xlib.h>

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

// Some window managers maximise a window of fixed size without saying so in its state, so the
// toolkit's own undo would not be sent either: the request to leave the maximised state goes to
// the window manager as any other client's would.
void undoOnX11(QWidget& widget) {
    Display* display = x11Display();
    if (!display)
        return;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = widget.winId();
    event.xclient.message_type = XInternAtom(display, "_NET_WM_STATE", False);
    event.xclient.format = 32;
    constexpr long kRemove = 0, kFromApplication = 1;
    event.xclient.data.l[0] = kRemove;
    event.xclient.data.l[1] = long(XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_VERT", False));
    event.xclient.data.l[2] = long(XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_HORZ", False));
    event.xclient.data.l[3] = kFromApplication;
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(display);
}

bool isFixedSize(const QWidget& widget) {
    return widget.minimumSize() == widget.maximumSize();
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
    if (!watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    const Qt::WindowType type = widget->windowType();
    if (!widget->isWindow() || (type != Qt::Window && type != Qt::Dialog))
        return false;
    if (event->type() == QEvent::Show)
        connect(widget->windowHandle(), &QWindow::windowStateChanged, this,
                &WindowStateKeeper::stateChanged, Qt::UniqueConnection);
    else if (event->type() == QEvent::Resize && isFixedSize(*widget) && !onWayland() &&
             static_cast<QResizeEvent*>(event)->size() != widget->minimumSize())
        undoOnX11(*widget);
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
