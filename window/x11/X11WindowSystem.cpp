/*
 * Answers the window system's questions from the toolkit's X connection, looked up anew at each
 * call.
 */
#include "window/x11/X11WindowSystem.h"

#include "window/x11/FramePlacement.h"
#include "window/x11/StartupId.h"
#include "window/x11/X11Display.h"

#include <X11/XKBlib.h>

RepeatTiming X11WindowSystem::keyRepeat() const {
    unsigned int delay = 0, interval = 0;
    // A zero counts as no answer: a delay of 500 with an interval of 0 falls through to the plain
    // timing.
    if (Display* display = x11Display();
        display && XkbGetAutoRepeatRate(display, XkbUseCoreKbd, &delay, &interval) && delay != 0 &&
        interval != 0)
        return RepeatTiming{static_cast<int>(delay), static_cast<int>(interval)};
    return PlainWindowSystem::keyRepeat();
}

void X11WindowSystem::placeFrame(QWidget& window, QPoint frameTopLeft) const {
    new FramePlacement(window, frameTopLeft);
}

// The leading :: picks the free function; without it the call would find this member and recurse.
void X11WindowSystem::carryStartupId(QWidget& window, const std::string& id) const {
    ::carryStartupId(window, id);
}

std::string X11WindowSystem::displayName() const {
    return x11DisplayName();
}

void X11WindowSystem::noteActivity() const {
    if (Display* display = x11Display()) {
        XResetScreenSaver(display);
        // The toolkit flushes its own requests only as its event loop turns.
        XFlush(display);
    }
}
