#pragma once
// Stand-ins for the program's surroundings that record what the game did and follow a script, so
// that tests check behaviour in virtual time without a display or a sound card.
#include "platform/SplitMixRandom.h"
#include "platform/scripted/VirtualScheduler.h"
#include "platform/services.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

class ScriptedMessages : public MessageBoxService {
public:
    void show(const std::string& text) override {
        shown.push_back(text);
        if (whileOpen)
            whileOpen(text);
    }
    // No time passes: each wait is only recorded, and whileWaiting runs in it.
    void waitWithoutInput(int milliseconds) override {
        waits.push_back(milliseconds);
        if (whileWaiting)
            whileWaiting();
    }
    std::vector<std::string> shown;
    // Runs while the box is "open", for example to let virtual time pass.
    std::function<void(const std::string&)> whileOpen;
    std::vector<int> waits;
    std::function<void()> whileWaiting;
};

class ScriptedErrors : public ErrorBoxService {
public:
    void showError(const std::string& text) override { shown.push_back(text); }
    std::vector<std::string> shown;
};

class ScriptedBeeper : public Beeper {
public:
    void beep() override { ++count; }
    int count = 0;
};

// Hands out the scripted draws first, then falls back to the real generator.
class ScriptedRandom : public RandomSource {
public:
    void reseed(std::uint32_t seed) override {
        seeds.push_back(seed);
        m_fallback.reseed(seed);
    }
    int draw(int bound) override {
        bounds.push_back(bound);
        if (draws.empty())
            return m_fallback.draw(bound);
        const int next = draws.front();
        draws.pop_front();
        return next;
    }
    std::deque<int> draws;
    std::vector<std::uint32_t> seeds;
    std::vector<int> bounds;

private:
    SplitMixRandom m_fallback;
};

class ScriptedTimeOfDay : public TimeOfDay {
public:
    std::uint32_t millisecondsSinceMidnight() override { return value; }
    std::uint32_t value = 0;
};

// Records "play", "stop" and "seek" in the order the game asked for them.
class ScriptedTune : public TuneDevice {
public:
    void play() override {
        calls.push_back("play");
        playing = true;
    }
    void stop() override {
        calls.push_back("stop");
        playing = false;
    }
    void seekToStart() override { calls.push_back("seek"); }
    std::vector<std::string> calls;
    bool playing = false;
};

class ScriptedWindow : public WindowHost {
public:
    void close() override { closed = true; }
    bool closed = false;
};

// Everything a form needs, in one place, on a virtual clock.
struct ScriptedWorld {
    VirtualScheduler scheduler;
    ScriptedMessages messages;
    ScriptedErrors errors;
    ScriptedBeeper beeper;
    ScriptedRandom random;
    ScriptedTimeOfDay clock;
    ScriptedTune tune;
    ScriptedWindow window;

    Services services() {
        return Services{scheduler, messages, errors, beeper, random, clock, tune, window};
    }
};
