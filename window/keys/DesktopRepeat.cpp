/*
 * Asks one source after another for the key repeat and returns the first full answer; the timing
 * starts as the default, so what no source gives keeps its default value.
 */
#include "window/keys/DesktopRepeat.h"

#include "window/wayland/WaylandRepeat.h"
#include "window/x11/X11Display.h"

#include <QGuiApplication>
#include <QStyleHints>

#include <X11/XKBlib.h>

namespace {

bool readX11Timing(RepeatTiming& timing) {
    Display* display = x11Display();
    if (!display)
        return false;
    unsigned int delay = 0, interval = 0;
    // A zero counts as no answer, and timing is written only past this check.
    if (!XkbGetAutoRepeatRate(display, XkbUseCoreKbd, &delay, &interval) || delay == 0 ||
        interval == 0)
        return false;
    timing = RepeatTiming{static_cast<int>(delay), static_cast<int>(interval)};
    return true;
}

} // namespace

RepeatTiming desktopRepeatTiming() {
    RepeatTiming timing = kDefaultRepeat;
    if (readX11Timing(timing))
        return timing;
    if (QGuiApplication::platformName() == QLatin1String("wayland")) {
        if (const auto wayland = waylandRepeatTiming())
            return *wayland;
    }
    const int rate = QGuiApplication::styleHints()->keyboardAutoRepeatRate();
    // 25 repeats a second give 1000 / 25 = 40 ms; the delay stays the default.
    if (rate > 0)
        timing.intervalMs = 1000 / rate;
    return timing;
}
