/*
 * Calls a handler at an interval through one scheduler slot, added in the constructor and removed
 * in the destructor. A setter that changes anything ends in arm(), which starts or stops that
 * slot.
 */
#include "platform/TTimer.h"

TTimer::TTimer(Scheduler& scheduler, int interval, bool enabled)
    : m_scheduler(scheduler), m_slot(scheduler.add([this] {
          if (m_handler)
              m_handler();
      })),
      m_interval(interval), m_enabled(enabled) {}

TTimer::~TTimer() {
    m_scheduler.remove(m_slot);
}

void TTimer::setOnTimer(std::function<void()> handler) {
    m_handler = std::move(handler);
    arm();
}

void TTimer::setEnabled(bool enabled) {
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    arm();
}

void TTimer::setInterval(int interval) {
    if (interval == m_interval)
        return;
    m_interval = interval;
    arm();
}

// An interval of 0 or less, or an empty handler, stops the slot even while the timer is enabled.
void TTimer::arm() {
    if (counting())
        m_scheduler.start(m_slot, m_interval);
    else
        m_scheduler.stop(m_slot);
}
