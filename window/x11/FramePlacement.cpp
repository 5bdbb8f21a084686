#include "window/x11/FramePlacement.h"

#include "window/x11/RealPlaceWatch.h"
#include "window/x11/X11Display.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

// Last: Xlib's macros clash with the toolkit's names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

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
    Display* display = x11Display();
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

// Asks for the window at `client` (its client area's corner), or at `frame` where its gravity
// makes the request one for the frame's corner.
void moveWindow(Display* display, Window window, QPoint client, QPoint frame) {
    XSizeHints hints{};
    long supplied = 0;
    const bool framed = XGetWMNormalHints(display, window, &hints, &supplied) &&
                        (hints.flags & PWinGravity) && hints.win_gravity != StaticGravity;
    const QPoint target = framed ? frame : client;
    XMoveWindow(display, window, target.x(), target.y());
    XFlush(display);
}

} // namespace

QPoint insideArea(QPoint topLeft, QSize frame, const QRect& area) {
    const int x = std::max(area.left(), std::min(topLeft.x(), area.right() + 1 - frame.width()));
    const int y = std::max(area.top(), std::min(topLeft.y(), area.bottom() + 1 - frame.height()));
    return {x, y};
}

FramePlacement::FramePlacement(QWidget& window, QPoint frameTopLeft)
    : QObject(&window), m_window(window), m_designTopLeft(frameTopLeft),
      m_frameTopLeft(frameTopLeft) {
    m_window.move(frameTopLeft);
    m_window.installEventFilter(this);
}

bool FramePlacement::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
    case QEvent::Show:
        if (!m_window.testAttribute(Qt::WA_Mapped))
            placeBeforeMapping();
        break;
    case QEvent::WindowActivate:
        if (!m_awaitingTruth && !toolkitToldOfRealPlace())
            moveOnce();
        break;
    case QEvent::Move:
        if (m_awaitingTruth)
            moveOnce();
        break;
    default:
        break;
    }
    return false;
}

void FramePlacement::placeBeforeMapping() {
    // Only now, just before the window maps, has its layout settled its size.
    const QMargins frame = frameExtentsBeforeMapping(m_window).value_or(QMargins());
    const QScreen* screen = QGuiApplication::screenAt(m_designTopLeft);
    if (!screen)
        screen = m_window.screen();
    m_frameTopLeft =
        insideArea(m_designTopLeft, m_window.size().grownBy(frame), screen->availableGeometry());
    // Before the window exists the toolkit takes the point as the client area's, which the
    // window manager keeps where it is asked to be: so the client goes inside the frame to come.
    m_window.move(m_frameTopLeft + QPoint(frame.left(), frame.top()));
}

bool FramePlacement::toolkitToldOfRealPlace() {
    if (!x11Display())
        return false;
    // The watch stays with the window, for the window manager's later moves.
    m_awaitingTruth = (new RealPlaceWatch(m_window))->tellIfWrong();
    return m_awaitingTruth;
}

void FramePlacement::moveOnce() {
    m_window.removeEventFilter(this);
    const QPoint frame = m_window.frameGeometry().topLeft();
    if (frame == m_frameTopLeft)
        return;
    Display* display = x11Display();
    if (!display) {
        // Once framed, a move places the frame.
        m_window.move(m_frameTopLeft);
        return;
    }
    // The toolkit would take a move as done and forget the real place again, wherever a window
    // manager declines it: so the request goes to the window manager, which tells of any move
    // it makes.
    const qreal scale = m_window.devicePixelRatioF();
    const QPoint client = m_frameTopLeft + (m_window.geometry().topLeft() - frame);
    moveWindow(display, m_window.winId(), (QPointF(client) * scale).toPoint(),
               (QPointF(m_frameTopLeft) * scale).toPoint());
}
