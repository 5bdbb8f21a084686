#pragma once
// The few things the game asks of its surroundings, as small interfaces: the program plugs in the
// toolkit's and the synthesizer's, the tests plug in scripted ones that record what happened.
#include "platform/Scheduler.h"

#include <cstdint>
#include <string>

// A modal box with the text and one "OK" button; returns when the player closes it. Timers keep
// firing while it is open.
class MessageBoxService {
public:
    virtual ~MessageBoxService() = default;
    virtual void show(const std::string& text) = 0;
    // Waits about that long as a box waits for its OK, in an event loop of its own: the window
    // goes on painting and answering the desktop and timers keep firing, while the player's input
    // is held back until the wait is over.
    virtual void waitWithoutInput(int milliseconds) = 0;
};

// The box that reports an error raised inside an event handler: stop icon, one OK button.
class ErrorBoxService {
public:
    virtual ~ErrorBoxService() = default;
    virtual void showError(const std::string& text) = 0;
};

// The desktop's default alert sound.
class Beeper {
public:
    virtual ~Beeper() = default;
    virtual void beep() = 0;
};

class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void reseed(std::uint32_t seed) = 0;
    // A whole number from 0 up to bound, excluded, each with equal chance.
    virtual int draw(int bound) = 0;
};

class TimeOfDay {
public:
    virtual ~TimeOfDay() = default;
    // Milliseconds since midnight, universal time.
    virtual std::uint32_t millisecondsSinceMidnight() = 0;
};

// The background tune, open by the time the window's creation handler runs. Failures after a
// successful open are not reported.
class TuneDevice {
public:
    virtual ~TuneDevice() = default;
    // Plays once to the end from the current position, without waiting.
    virtual void play() = 0;
    // Halts where it is and silences the sounding notes.
    virtual void stop() = 0;
    virtual void seekToStart() = 0;
};

// The window that shows the game.
class WindowHost {
public:
    virtual ~WindowHost() = default;
    // Closes the window, which ends the program.
    virtual void close() = 0;
};

struct Services {
    Scheduler& scheduler;
    MessageBoxService& messages;
    ErrorBoxService& errors;
    Beeper& beeper;
    RandomSource& random;
    TimeOfDay& clock;
    TuneDevice& tune;
    WindowHost& window;
};
