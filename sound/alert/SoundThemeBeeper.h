#pragma once
// The desktop's default alert sound: the sound theme's "bell" event, played through the sound
// server with the theme and the event-sound switch the desktop's settings name. Many desktops drop
// the display server's bell, so the toolkit's beep stands in only when the event cannot be played;
// where the player turned event sounds off, a crash is silent.
#include "platform/services.h"
#include "sound/alert/AlertThread.h"
#include "sound/alert/DesktopSoundReader.h"

#include <functional>
#include <memory>
#include <string>

struct ca_context;

class SoundThemeBeeper : public Beeper {
public:
    // Who is beeping, as the mixer shows it.
    struct Names {
        std::string application;
        std::string id; // the desktop's id, which also names the icon
    };

    // Nothing is loaded and nothing reaches the sound server yet: the first beep opens
    // libcanberra and connects, so that a game without a crash never holds a second connection
    // to the server, nor the libraries that make it. The display's bell stands in where the event
    // cannot be played; it is rung from the sound's thread and must be safe to call there.
    SoundThemeBeeper(const Names& names, std::string x11Display, std::function<void()> displayBell);

    // Returns at once, even while the first one is still connecting; the crash box opens while
    // the sound plays.
    void beep() override;

private:
    struct ContextDeleter {
        void operator()(ca_context* context) const;
    };

    // On the sound's thread: the context, made at the first sound; null where libcanberra cannot
    // be opened or the context cannot be made, and tried again at the next sound.
    ca_context* context();
    void play();

    Names m_names;
    DesktopSoundReader m_settings;
    std::function<void()> m_displayBell;
    std::unique_ptr<ca_context, ContextDeleter> m_context; // made and used on the sound's thread
    AlertThread m_thread{[this] { play(); }}; // last, so that it ends before the context goes
};
