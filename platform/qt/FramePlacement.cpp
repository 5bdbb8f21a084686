#include "FramePlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <chrono>
#include <optional>
#include <thread>

// Last: Xlib's macros clash with the toolkit's names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

bool supports(Display* display, Atom wanted) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const Atom supported = XInternAtom(display, "_NET_SUPPORTED", False);
    if (XGetWindowProperty(display, DefaultRootWindow(display), supported, 0, 4096, False, XA_ATOM,
                           &type, &format, &count, &after, &data) != Success ||
        !data)
        return false;
    const auto* atoms = reinterpret_cast<const Atom*>(data);
    bool found = false;
    for (unsigned long i = 0; i < count && !found; ++i)
        found = atoms[i] == wanted;
    XFree(data);
    return found;
}

std::optional<QMargins> readExtents(Display* display, Window window, Atom extents) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, extents, 0, 4, False, XA_CARDINAL, &type, &format,
                           &count, &after, &data) != Success ||
        !data)
        return std::nullopt;
    std::optional<QMargins> margins;
    if (count == 4) {
        const auto* v = reinterpret_cast<const long*>(data); // left, right, top, bottom
        margins = QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
    }
    XFree(data);
    return margins;
}

// Asks the window manager which frame it will put around the window, before it is mapped.
std::optional<QMargins> frameExtentsBeforeMapping(QWidget& widget) {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    Display* display = x11 ? x11->display() : nullptr;
    if (!display)
        return std::nullopt;
    const Atom request = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
    if (!supports(display, request))
        return std::nullopt;
    const Window window = widget.winId();
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = request;
    event.xclient.format = 32;
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(display);
    // The answer is a property on the window; a window manager that is slow to give it costs
    // at most a fifth of a second of start-up.
    const Atom extents = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
    for (int i = 0; i < 50; ++i) {
        if (auto margins = readExtents(display, window, extents))
            return margins;
        std::this_thread::sleep_for(std::chrono::milliseconds(4));
    }
    return std::nullopt;
}

} // namespace

FramePlacement::FramePlacement(QWidget& window, QPoint frameTopLeft)
    : QObject(&window), m_window(window), m_frameTopLeft(frameTopLeft) {
    m_window.move(frameTopLeft);
    // Before the window exists the toolkit takes the point as the client area's, which the
    // window manager keeps where it is asked to be: so the client goes inside the frame to come.
    if (const auto extents = frameExtentsBeforeMapping(window))
        m_window.move(frameTopLeft + QPoint(extents->left(), extents->top()));
    m_window.installEventFilter(this);
}

bool FramePlacement::eventFilter(QObject*, QEvent* event) {
    if (event->type() != QEvent::WindowActivate)
        return false;
    // Once framed, a move places the frame.
    if (m_window.frameGeometry().topLeft() != m_frameTopLeft)
        m_window.move(m_frameTopLeft);
    m_window.removeEventFilter(this);
    return false;
}
