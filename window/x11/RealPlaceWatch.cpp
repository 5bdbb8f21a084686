#include "window/x11/RealPlaceWatch.h"

#include "window/x11/X11Display.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPoint>
#include <QWidget>

#include <optional>

#include <xcb/xcb.h>

// Last: Xlib's macros clash with the toolkit's names.
#include <X11/Xlib.h>

namespace {

// The window manager's frame: the window's outermost ancestor below the root.
Window frameOf(Display* display, Window window) {
    for (;;) {
        Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display, window, &root, &parent, &children, &count))
            return window;
        if (children)
            XFree(children);
        if (parent == root || parent == 0)
            return window;
        window = parent;
    }
}

// Where the X server has the window's client area, in its own pixels.
std::optional<QPoint> realClientOrigin(Display* display, Window window) {
    int x = 0, y = 0;
    Window child = 0;
    if (!XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child))
        return std::nullopt;
    return QPoint(x, y);
}

// Tells the toolkit where the window is, in the words a window manager would use: a configure
// notice sent by a client, which carries root coordinates. The size is the server's too: the
// window manager may be resizing the window at the same time.
void tellToolkit(Display* display, Window window, QPoint origin) {
    Window root = 0;
    int x = 0, y = 0;
    unsigned int width = 0, height = 0, border = 0, depth = 0;
    if (!XGetGeometry(display, window, &root, &x, &y, &width, &height, &border, &depth))
        return;
    XEvent event{};
    event.xconfigure.type = ConfigureNotify;
    event.xconfigure.event = window;
    event.xconfigure.window = window;
    event.xconfigure.x = origin.x();
    event.xconfigure.y = origin.y();
    event.xconfigure.width = int(width);
    event.xconfigure.height = int(height);
    XSendEvent(display, window, False, StructureNotifyMask, &event);
    XFlush(display);
}

} // namespace

RealPlaceWatch::RealPlaceWatch(QWidget& window) : QObject(&window), m_window(window) {
    Display* display = x11Display();
    if (!display)
        return;
    m_frame = frameOf(display, m_window.winId());
    if (m_frame != m_window.winId()) {
        // The frame belongs to the window manager; its moves are what the watch follows.
        XSelectInput(display, m_frame, StructureNotifyMask);
        XFlush(display);
    }
    QCoreApplication::instance()->installNativeEventFilter(this);
}

RealPlaceWatch::~RealPlaceWatch() {
    QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool RealPlaceWatch::tellIfWrong() {
    Display* display = x11Display();
    if (!display)
        return false;
    const Window window = m_window.winId();
    const auto real = realClientOrigin(display, window);
    const qreal scale = m_window.devicePixelRatioF();
    if (!real || *real == (QPointF(m_window.geometry().topLeft()) * scale).toPoint())
        return false;
    tellToolkit(display, window, *real);
    return true;
}

bool RealPlaceWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t" || m_frame == 0)
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) == XCB_CONFIGURE_NOTIFY &&
        reinterpret_cast<const xcb_configure_notify_event_t*>(event)->window == m_frame)
        tellIfWrong();
    return false;
}
