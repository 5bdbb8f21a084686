/*
 * Maps slot numbers to timers that it owns; starting or stopping an unknown slot throws
 * std::out_of_range, while removing one does nothing.
 */
#include "window/QtScheduler.h"

Scheduler::SlotId QtScheduler::add(std::function<void()> onTimeout) {
    auto timer = std::make_unique<QTimer>();
    timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer.get(), &QTimer::timeout, std::move(onTimeout));
    // Numbers only count up, so a removed slot's number is not handed out again.
    const SlotId slot = m_nextId++;
    m_timers.emplace(slot, std::move(timer));
    return slot;
}

void QtScheduler::start(SlotId slot, int intervalMs) {
    m_timers.at(slot)->start(intervalMs);
}

void QtScheduler::stop(SlotId slot) {
    m_timers.at(slot)->stop();
}

void QtScheduler::remove(SlotId slot) {
    m_timers.erase(slot);
}
