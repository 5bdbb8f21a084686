/*
 * Drives one scheduler slot in two phases, started with the delay and restarted with the interval
 * at the first firing.
 */
#include "window/keys/KeyRepeat.h"

KeyRepeat::KeyRepeat(Scheduler& scheduler, RepeatTiming timing, std::function<void()> onRepeat)
    : m_scheduler(scheduler), m_timing(timing), m_onRepeat(std::move(onRepeat)),
      m_slot(m_scheduler.add([this] { repeat(); })) {}

KeyRepeat::~KeyRepeat() {
    m_scheduler.remove(m_slot);
}

void KeyRepeat::begin() {
    m_running = true;
    m_waitingForDelay = true;
    m_scheduler.start(m_slot, m_timing.delayMs);
}

void KeyRepeat::end() {
    m_running = false;
    m_scheduler.stop(m_slot);
}

void KeyRepeat::repeat() {
    if (m_waitingForDelay) {
        m_waitingForDelay = false;
        // Restarted ahead of the callback, so that an end() called from within it has the last
        // word.
        m_scheduler.start(m_slot, m_timing.intervalMs);
    }
    m_onRepeat();
}
