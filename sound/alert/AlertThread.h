#pragma once
// Plays an alert on a thread of its own, so that whoever asks for it never waits: neither for the
// sound server to be reached the first time nor for a sound underway. The thread starts at the
// first request, so that a game that never asks costs nothing.
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

class AlertThread {
public:
    explicit AlertThread(std::function<void()> sound);
    // Waits for a sound underway; one only asked for is dropped.
    ~AlertThread() = default;
    AlertThread(const AlertThread&) = delete;
    AlertThread& operator=(const AlertThread&) = delete;

    // Asks for the sound and returns at once. Requests made while a sound is underway give one
    // sound after it, not one each. False when no thread could be started.
    bool request();

private:
    void run(std::stop_token stop);

    std::function<void()> m_sound;
    std::mutex m_mutex;
    std::condition_variable_any m_wake;
    bool m_requested = false;
    std::jthread m_thread; // last, so that it ends before the rest goes
};
