/*
 * Writes the id onto the window as UTF-8 bytes, replacing an earlier one.
 */
#include "window/x11/StartupId.h"

#include "window/x11/X11Display.h"

#include <QWidget>

// Last: Xlib's macros clash with the toolkit's names.
#include <X11/Xlib.h>

void carryStartupId(QWidget& window, const std::string& id) {
    Display* display = x11Display();
    if (id.empty() || !display)
        return;
    // winId() creates the native window if there is none yet, so the property can precede the
    // first show.
    XChangeProperty(display, window.winId(), XInternAtom(display, "_NET_STARTUP_ID", False),
                    XInternAtom(display, "UTF8_STRING", False), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(id.data()), int(id.size()));
    XFlush(display);
}
