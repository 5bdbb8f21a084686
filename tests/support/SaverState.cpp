// Prints the X screen saver's state on $DISPLAY and the server's idle time in milliseconds:
// "on 8159" or "off 120".
#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>
#include <cstdio>

int main(void) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        fputs("saver_state: cannot open the display\n", stderr);
        return 1;
    }
    XScreenSaverInfo info;
    if (!XScreenSaverQueryInfo(display, DefaultRootWindow(display), &info)) {
        fputs("saver_state: the display has no screen saver extension\n", stderr);
        return 1;
    }
    printf("%s %lu\n",
           info.state == ScreenSaverOn    ? "on"
           : info.state == ScreenSaverOff ? "off"
                                          : "disabled",
           info.idle);
    XCloseDisplay(display);
    return 0;
}
