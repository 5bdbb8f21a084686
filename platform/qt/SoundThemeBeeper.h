#pragma once
// The desktop's default alert sound: the sound theme's "bell" event, played through the sound
// server, so that the player's theme and event-sound setting apply. Many desktops drop the display
// server's bell, so the toolkit's beep stands in only when the event cannot be played.
#include "../services.h"

struct ca_context;

class SoundThemeBeeper : public Beeper {
public:
    SoundThemeBeeper();
    ~SoundThemeBeeper() override;
    SoundThemeBeeper(const SoundThemeBeeper&) = delete;
    SoundThemeBeeper& operator=(const SoundThemeBeeper&) = delete;

    // Starts the sound and returns at once; the crash box opens while it plays.
    void beep() override;

private:
    ca_context* m_context = nullptr;
};
