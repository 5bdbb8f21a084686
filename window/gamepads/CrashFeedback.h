#pragma once
// The crash heard and felt: the crash sound, and a short rumble of the pads in the player's hands.
// The rumble follows the desktop's event-sounds switch, as the sound does: it is the same event's
// feedback, and a player who silenced the desktop's events (in a quiet room, at night) expects no
// buzzing pad either; the switch is read afresh at each crash, so a change applies at once.
#include "platform/services.h"
#include "sound/alert/AlertThread.h"

#include <QObject>
#include <QPointer>

#include <functional>

class Gamepads;

class CrashFeedback : public Beeper {
public:
    // `wanted` says whether the desktop wants event feedback. It may wait for the desktop's
    // settings, so it runs on a thread of its own, never on the window's.
    CrashFeedback(Beeper& sound, std::function<bool()> wanted);

    void beep() override;
    // The pads that rumble; until they are set, and once they are gone, a crash is only heard.
    void rumbleOn(Gamepads& pads);

private:
    void decide();

    Beeper& m_sound;
    std::function<bool()> m_wanted;
    // The window's thread, where the pads are.
    QObject m_windowThread;
    QPointer<Gamepads> m_pads;
    AlertThread m_thread{[this] { decide(); }}; // last, so that it ends before the rest goes
};
