/*
 * Reads and writes through Xlib's plain calls: a read copies the items out of Xlib's buffer, a
 * message is flushed at once.
 */
#include "window/x11/X11Properties.h"

#include <X11/Xlib.h>

#include <climits>
#include <memory>

std::optional<std::vector<long>> longsProperty(Display* display, XID window, const char* name,
                                               const char* type) {
    const Atom wanted = XInternAtom(display, type, False);
    Atom actual = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, LONG_MAX / 4,
                           False, wanted, &actual, &format, &count, &after, &data) != Success)
        return std::nullopt;
    // Frees Xlib's buffer on every return below; the vector has its own copy by then.
    const std::unique_ptr<unsigned char, int (*)(void*)> held(data, XFree);
    // Success alone proves little: an absent property gives type None and format 0, one of another
    // type gives its real type and no items.
    if (!data || actual != wanted || format != 32)
        return std::nullopt;
    // Xlib hands 32-bit items over as longs.
    const auto* items = reinterpret_cast<const long*>(data);
    return std::vector<long>(items, items + count);
}

void messageWindowManager(Display* display, XID window, const char* type,
                          const std::array<long, 5>& data) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, type, False);
    event.xclient.format = 32;
    for (std::size_t i = 0; i < data.size(); ++i)
        event.xclient.data.l[i] = data[i];
    // Window managers select these masks on the root, so the event goes there while its window
    // field names the window meant.
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(display);
}
