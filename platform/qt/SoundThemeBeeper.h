#pragma once
// The desktop's default alert sound: the sound theme's "bell" event, played through the sound
// server, so that the player's theme and event-sound setting apply. Many desktops drop the display
// server's bell, so the toolkit's beep stands in only when the event cannot be played.
#include "../services.h"

#include <future>

struct ca_context;

class SoundThemeBeeper : public Beeper {
public:
    // Reaching the sound server takes a round trip and loads its client library: that goes on on
    // a thread of its own, so that the window does not wait for it.
    SoundThemeBeeper();
    ~SoundThemeBeeper() override;
    SoundThemeBeeper(const SoundThemeBeeper&) = delete;
    SoundThemeBeeper& operator=(const SoundThemeBeeper&) = delete;

    // Starts the sound and returns at once; the crash box opens while it plays. Until the sound
    // server has been reached, or where it cannot be, the toolkit's beep rings instead.
    void beep() override;

private:
    ca_context* context();

    std::future<ca_context*> m_opening;
    ca_context* m_context = nullptr;
};
