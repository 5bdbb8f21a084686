#include "window/x11/FramePlacement.h"

#include "window/x11/X11Display.h"
#include "window/x11/X11Properties.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <optional>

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
std::optional<QMargins> frameExtents(QWidget& widget) {
    Display* display = x11Display();
    if (!display)
        return std::nullopt;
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
    requestFrameExtents();
}

void FramePlacement::requestFrameExtents() {
    Display* display = x11Display();
    // The answer comes as a property of the window while the rest of the game starts, so the
    // window exists from now on.
    if (display && supports(display, "_NET_REQUEST_FRAME_EXTENTS"))
        messageWindowManager(display, m_window.winId(), "_NET_REQUEST_FRAME_EXTENTS");
}

bool FramePlacement::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
    case QEvent::Show:
        if (!m_window.testAttribute(Qt::WA_Mapped))
            placeBeforeMapping();
        break;
    case QEvent::WindowActivate:
        moveOnce();
        break;
    default:
        break;
    }
    return false;
}

void FramePlacement::placeFrame(const QMargins& frame) {
    const QScreen* screen = QGuiApplication::screenAt(m_designTopLeft);
    if (!screen)
        screen = m_window.screen();
    m_frameTopLeft =
        insideArea(m_designTopLeft, m_window.size().grownBy(frame), screen->availableGeometry());
}

void FramePlacement::placeBeforeMapping() {
    // Only now, just before the window maps, has its layout settled its size.
    const QMargins frame = frameExtents(m_window).value_or(QMargins());
    placeFrame(frame);
    // Before the window exists the toolkit takes the point as the client area's, which the
    // window manager keeps where it is asked to be: so the client goes inside the frame to come.
    m_window.move(m_frameTopLeft + QPoint(frame.left(), frame.top()));
}

void FramePlacement::moveOnce() {
    m_window.removeEventFilter(this);
    Display* display = x11Display();
    if (!display) {
        // Once framed, a move places the frame.
        if (m_window.frameGeometry().topLeft() != m_frameTopLeft)
            m_window.move(m_frameTopLeft);
        return;
    }
    // The frame and the window's place as the X server has them: the toolkit may not have
    // learned of either by the first activation (KWin, which tells the frame's extents only once
    // the window is mapped, moves nothing and so sends no notice of where it is).
    const auto frame = frameExtents(m_window);
    const auto client = clientOrigin(display, m_window);
    if (!frame || !client)
        return;
    placeFrame(*frame);
    const QPoint offset(frame->left(), frame->top());
    if (*client - offset == m_frameTopLeft)
        return;
    // The toolkit would take a move as done and forget the real place again, wherever a window
    // manager declines it: so the request goes to the window manager, which tells of any move
    // it makes.
    const qreal scale = m_window.devicePixelRatioF();
    moveWindow(display, m_window.winId(), (QPointF(m_frameTopLeft + offset) * scale).toPoint(),
               (QPointF(m_frameTopLeft) * scale).toPoint());
}
