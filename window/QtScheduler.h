#pragma once
// The program's scheduler: one precise, periodic toolkit timer per slot. The default coarse
// timers may be 5 % off and the error adds up over a ride; precise ones keep to the interval.
#include "platform/Scheduler.h"

#include <QTimer>

#include <map>
#include <memory>

class QtScheduler : public Scheduler {
public:
    SlotId add(std::function<void()> onTimeout) override;
    // QTimer::start always begins a fresh countdown, which is what the interface asks for.
    void start(SlotId slot, int intervalMs) override;
    void stop(SlotId slot) override;
    void remove(SlotId slot) override;

private:
    std::map<SlotId, std::unique_ptr<QTimer>> m_timers;
    SlotId m_nextId = 1;
};
