/*
 * Plays the sound at once, asks the desktop's wish on the alert thread, and queues the rumble back
 * to the window's thread.
 */
#include "window/gamepads/CrashFeedback.h"

#include "window/gamepads/Gamepads.h"

CrashFeedback::CrashFeedback(Beeper& sound, std::function<bool()> wanted)
    : m_sound(sound), m_wanted(std::move(wanted)) {}

void CrashFeedback::beep() {
    m_sound.beep();
    if (m_pads)
        m_thread.request();
}

void CrashFeedback::rumbleOn(Gamepads& pads) {
    m_pads = &pads;
}

void CrashFeedback::decide() {
    if (!m_wanted())
        return;
    QMetaObject::invokeMethod(
        &m_windowThread,
        [this] {
            // The pads may have gone while the question was being answered.
            if (m_pads)
                m_pads->rumble();
        },
        Qt::QueuedConnection);
}
