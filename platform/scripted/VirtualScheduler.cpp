/*
 * Keeps the slots in a map by id and a clock that moves only when advance or fireNext is called.
 * Both pick a slot with nextDue and run it with fire, which sets the clock to the slot's due time
 * before the handler sees it.
 */
#include "platform/scripted/VirtualScheduler.h"

Scheduler::SlotId VirtualScheduler::add(std::function<void()> onTimeout) {
    const SlotId id = m_nextId++;
    m_slots[id].onTimeout = std::move(onTimeout);
    return id;
}

void VirtualScheduler::start(SlotId slot, int intervalMs) {
    Slot& s = m_slots.at(slot);
    s.interval = intervalMs;
    s.due = m_now + intervalMs;
    s.armed = true;
}

void VirtualScheduler::stop(SlotId slot) {
    m_slots.at(slot).armed = false;
}

void VirtualScheduler::remove(SlotId slot) {
    m_slots.erase(slot);
}

bool VirtualScheduler::counting(SlotId slot) const {
    return m_slots.at(slot).armed;
}

std::map<Scheduler::SlotId, VirtualScheduler::Slot>::iterator VirtualScheduler::nextDue() {
    auto best = m_slots.end();
    for (auto it = m_slots.begin(); it != m_slots.end(); ++it) {
        // The strict comparison keeps the earlier slot on a tie, and ids grow with creation.
        if (it->second.armed && (best == m_slots.end() || it->second.due < best->second.due))
            best = it;
    }
    return best;
}

void VirtualScheduler::fire(std::map<SlotId, Slot>::iterator it) {
    Slot& s = it->second;
    m_now = s.due;
    // The next countdown begins now; a handler that restarts or stops the slot overrides it.
    s.due += s.interval;
    auto handler = s.onTimeout; // the handler may remove its own slot
    handler();
}

void VirtualScheduler::advance(std::int64_t ms) {
    const std::int64_t target = m_now + ms;
    // Searched anew after each handler, which may have changed the slots. From 0, advance(25)
    // fires a slot of interval 10 at 10 and 20 and leaves it due at 30.
    for (auto it = nextDue(); it != m_slots.end() && it->second.due <= target; it = nextDue())
        fire(it);
    m_now = target;
}

bool VirtualScheduler::fireNext() {
    auto it = nextDue();
    if (it == m_slots.end())
        return false;
    fire(it);
    return true;
}
