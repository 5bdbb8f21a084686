#pragma once
// The window system on X11: the X server's key repeat, the frame placed where the window manager
// tells it is, the launcher's startup id on the window, and the display's name for the crash
// sound's own connection.
#include "window/plain/PlainWindowSystem.h"

class X11WindowSystem : public PlainWindowSystem {
public:
    // The X server's keyboard settings, or the toolkit's where the server tells none.
    RepeatTiming keyRepeat() const override;
    void placeFrame(QWidget& window, QPoint frameTopLeft) const override;
    void carryStartupId(QWidget& window, const std::string& id) const override;
    std::string displayName() const override;
    // The X server's screen saver reset, which also restarts the server's idle time that the
    // desktop's own idle watch and locker read: what a key press does to both.
    void noteActivity() const override;
};
