/*
 * Passes requests to one worker thread through a flag under a mutex, started by the first request.
 */
#include "sound/alert/AlertThread.h"

#include <system_error>

AlertThread::AlertThread(std::function<void()> sound) : m_sound(std::move(sound)) {}

bool AlertThread::request() {
    {
        const std::lock_guard lock(m_mutex);
        if (!m_thread.joinable()) {
            try {
                m_thread = std::jthread([this](std::stop_token stop) { run(stop); });
            } catch (const std::system_error&) {
                return false;
            }
        }
        m_requested = true;
    }
    m_wake.notify_one();
    return true;
}

void AlertThread::run(std::stop_token stop) {
    for (;;) {
        {
            std::unique_lock lock(m_mutex);
            // A stop also ends the wait; the second test drops a request still pending then.
            if (!m_wake.wait(lock, stop, [this] { return m_requested; }) || stop.stop_requested())
                return;
            m_requested = false;
        }
        // Played with the mutex released, so request can set the flag meanwhile.
        m_sound();
    }
}
