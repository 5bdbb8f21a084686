#include "window/x11/FramePlacement.h"

#include "window/plain/ScreenArea.h"
#include "window/x11/X11Display.h"
#include "window/x11/X11Properties.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMargins>
#include <QWidget>

#include <algorithm>
#include <optional>

#include <xcb/xcb.h>
// Last: Xlib's macros clash with the toolkit's names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

bool supports(Display* display, const char* atom) {
    const auto supported =
        longsProperty(display, DefaultRootWindow(display), "_NET_SUPPORTED", "ATOM");
    const long wanted = long(XInternAtom(display, atom, False));
    return supported && std::ranges::find(*supported, wanted) != supported->end();
}

// The frame the window manager said it will put around the window, in the toolkit's pixels, or
// nothing yet.
std::optional<QMargins> frameExtents(Display* display, QWidget& widget) {
    const auto extents = longsProperty(display, widget.winId(), "_NET_FRAME_EXTENTS", "CARDINAL");
    if (!extents || extents->size() != 4)
        return std::nullopt;
    const std::vector<long>& v = *extents; // left, right, top, bottom
    const qreal scale = widget.devicePixelRatioF();
    return QMargins(qRound(v[0] / scale), qRound(v[2] / scale), qRound(v[1] / scale),
                    qRound(v[3] / scale));
}

// Where the X server has the window's client area, in the toolkit's pixels.
std::optional<QPoint> clientOrigin(Display* display, QWidget& widget) {
    int x = 0, y = 0;
    Window child = 0;
    if (!XTranslateCoordinates(display, widget.winId(), DefaultRootWindow(display), 0, 0, &x, &y,
                               &child))
        return std::nullopt;
    return (QPointF(x, y) / widget.devicePixelRatioF()).toPoint();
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

// The window an X event of the window manager's is about, where it tells of the window's place or
// frame: the frame's extents, its mapping, or its position.
std::optional<xcb_window_t> placeNotice(const xcb_generic_event_t& event, xcb_atom_t extents) {
    switch (event.response_type & ~0x80) {
    case XCB_PROPERTY_NOTIFY: {
        const auto& notify = reinterpret_cast<const xcb_property_notify_event_t&>(event);
        return notify.atom == extents ? std::optional(notify.window) : std::nullopt;
    }
    case XCB_MAP_NOTIFY:
        return reinterpret_cast<const xcb_map_notify_event_t&>(event).window;
    case XCB_CONFIGURE_NOTIFY:
        return reinterpret_cast<const xcb_configure_notify_event_t&>(event).window;
    default:
        return std::nullopt;
    }
}

} // namespace

FramePlacement::FramePlacement(QWidget& window, QPoint frameTopLeft)
    : QObject(&window), m_window(window), m_designTopLeft(frameTopLeft),
      m_frameTopLeft(frameTopLeft),
      m_extentsAtom(XInternAtom(x11Display(), "_NET_FRAME_EXTENTS", False)) {
    m_window.move(frameTopLeft);
    m_window.installEventFilter(this);
    QCoreApplication::instance()->installNativeEventFilter(this);
    requestFrameExtents();
}

void FramePlacement::requestFrameExtents() {
    Display* display = x11Display();
    // The answer comes as a property of the window while the rest of the game starts, so the
    // window exists from now on.
    if (supports(display, "_NET_REQUEST_FRAME_EXTENTS"))
        messageWindowManager(display, m_window.winId(), "_NET_REQUEST_FRAME_EXTENTS");
}

bool FramePlacement::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::Show && !m_window.testAttribute(Qt::WA_Mapped))
        placeBeforeMapping();
    else if (event->type() == QEvent::WindowActivate)
        settle();
    return false;
}

bool FramePlacement::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const auto window = placeNotice(*event, xcb_atom_t(m_extentsAtom));
    if (!window || *window != m_window.winId())
        return false;
    if ((event->response_type & ~0x80) == XCB_MAP_NOTIFY)
        m_mapped = true;
    // Before the window is mapped, its place is only the one the game asked for.
    if (m_mapped)
        settle();
    return false;
}

void FramePlacement::placeFrame(const QMargins& frame) {
    m_frameTopLeft = onScreen(m_designTopLeft, m_window.size().grownBy(frame), m_window);
}

void FramePlacement::placeBeforeMapping() {
    // Only now, just before the window maps, has its layout settled its size.
    const QMargins frame = frameExtents(x11Display(), m_window).value_or(QMargins());
    placeFrame(frame);
    // Before the window exists the toolkit takes the point as the client area's, which the
    // window manager keeps where it is asked to be: so the client goes inside the frame to come.
    m_window.move(m_frameTopLeft + QPoint(frame.left(), frame.top()));
}

void FramePlacement::settle() {
    // The frame and the window's place as the X server has them: the toolkit may not have
    // learned of either yet (KWin, which tells the frame's extents only once the window is
    // mapped, moves nothing and so sends no notice of where it is).
    Display* display = x11Display();
    const auto frame = frameExtents(display, m_window);
    const auto client = clientOrigin(display, m_window);
    if (!frame || !client)
        return;
    placeFrame(*frame);
    const QPoint offset(frame->left(), frame->top());
    const QPoint now = *client - offset;
    if (now == m_frameTopLeft || (m_askedFrom && now != *m_askedFrom)) {
        finish();
        return;
    }
    // One move only: a window manager that declines it keeps the window where it chose, and a
    // window the player has moved since stays where the player put it.
    if (m_askedFrom)
        return;
    m_askedFrom = now;
    // The toolkit would take a move as done and forget the real place again, wherever a window
    // manager declines it: so the request goes to the window manager, which tells of any move
    // it makes.
    const qreal scale = m_window.devicePixelRatioF();
    moveWindow(display, m_window.winId(), (QPointF(m_frameTopLeft + offset) * scale).toPoint(),
               (QPointF(m_frameTopLeft) * scale).toPoint());
}

void FramePlacement::finish() {
    m_window.removeEventFilter(this);
    QCoreApplication::instance()->removeNativeEventFilter(this);
}
