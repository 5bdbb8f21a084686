#pragma once
// The desktop's default alert sound: the sound theme's "bell" event, played through the sound
// server with the theme and the event-sound switch the desktop's settings name. Many desktops drop
// the display server's bell, so the toolkit's beep stands in only when the event cannot be played;
// where the player turned event sounds off, a crash is silent.
#include "../AlertThread.h"
#include "../services.h"
#include "DesktopSoundReader.h"

#include <memory>

struct ca_context;

class SoundThemeBeeper : public Beeper {
public:
    // Call once the application exists. Nothing reaches the sound server yet: the first beep
    // connects, so that a game without a crash never holds a second connection to it.
    SoundThemeBeeper();

    // Returns at once, even while the first one is still connecting; the crash box opens while
    // the sound plays.
    void beep() override;

private:
    struct ContextDeleter {
        void operator()(ca_context* context) const;
    };

    void play();

    DesktopSoundReader m_settings;
    std::unique_ptr<ca_context, ContextDeleter> m_context;
    AlertThread m_thread{[this] { play(); }}; // last, so that it ends before the context goes
};
