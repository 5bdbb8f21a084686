#pragma once
// A form started as the program starts it, on the virtual clock with scripted surroundings, inside
// a play folder of its own whose "piko.sav" holds four lines "0".
#include "Unit1/TForm1.h"
#include "platform/scripted/ScriptedServices.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

// A fresh temporary folder holding the best times, the current folder while it lives.
class PlayFolder {
public:
    explicit PlayFolder(const std::string& bestTimes)
        : m_previous(std::filesystem::current_path()) {
        std::filesystem::current_path(m_folder.path());
        std::ofstream(TForm1::BestTimesFile, std::ios::binary) << bestTimes;
    }
    PlayFolder(const PlayFolder&) = delete;
    PlayFolder& operator=(const PlayFolder&) = delete;
    ~PlayFolder() {
        std::error_code ignored;
        std::filesystem::current_path(m_previous, ignored);
    }

    static std::string bestTimes() {
        std::ifstream in(TForm1::BestTimesFile, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    std::filesystem::path m_previous;
    TempFolder m_folder;
};

// The virtual clock as the form sees it, watching its timers fire: each slot keeps the times it
// fired at, and the hooks run just before and just after its handler. The form's timers keep the
// wiring the form gives them. Slots are counted in the order they were added: the form makes
// Timer1 first, then Timer2.
class WatchedScheduler : public Scheduler {
public:
    static constexpr std::size_t kTimer1 = 0;
    static constexpr std::size_t kTimer2 = 1;

    explicit WatchedScheduler(VirtualScheduler& clock) : m_clock(clock) {}

    SlotId add(std::function<void()> onTimeout) override {
        const std::size_t index = m_fired.size();
        m_fired.emplace_back();
        return m_clock.add([this, index, handler = std::move(onTimeout)] {
            m_fired[index].push_back(m_clock.now());
            if (beforeTick)
                beforeTick(index);
            handler();
            if (afterTick)
                afterTick(index);
        });
    }
    void start(SlotId slot, int intervalMs) override { m_clock.start(slot, intervalMs); }
    void stop(SlotId slot) override { m_clock.stop(slot); }
    void remove(SlotId slot) override { m_clock.remove(slot); }

    // When the slot added index-th fired, earliest first.
    std::vector<std::int64_t>& firedAt(std::size_t index) { return m_fired.at(index); }

    std::function<void(std::size_t slot)> beforeTick;
    std::function<void(std::size_t slot)> afterTick;

private:
    VirtualScheduler& m_clock;
    std::deque<std::vector<std::int64_t>> m_fired; // stays in place as slots are added
};

// One-pixel pictures of distinct colours, enough to tell which picture a sprite shows.
inline TPicture onePixel(std::uint32_t colour) {
    return std::make_shared<const Bitmap>(Bitmap{1, 1, {colour}});
}

inline DesignPictures testPictures() {
    return DesignPictures{onePixel(0xFF808080), onePixel(0xFF00FFFF), onePixel(0xFF008000),
                          onePixel(0xFFFF0000), onePixel(0xFFFFFF00), onePixel(0xFFFFFF01),
                          onePixel(0xFF000000)};
}

inline constexpr const char* kCatMessage = "ネコをひいちゃいました。注意不足です。";
inline constexpr const char* kAccidentMessage =
    "交通事故に会いました。ちゃんと左車線を走りましょう。";
inline constexpr const char* kSpeedingMessage = "スピード違反です。３０キロ以内で走りましょう。";
inline constexpr const char* kNewBestMessage = "記録更新のようです。";

inline std::string arrivalMessage(int elapsed) {
    return "目的地に着きました。所要時間は" + std::to_string(elapsed) +
           "秒です。おめでとう。もっと短時間で行くことを目指しましょう。";
}

// What the scene and the ride looked like while a message box was open.
struct WhileOpen {
    std::string text;
    RideState ride;
    int cat1Left, cat2Left, patrolLeft;
    bool timer1Enabled, timer2Enabled;
    int beeps;
    std::vector<std::string> tuneCalls;
};

class RideTest : public ::testing::Test {
protected:
    explicit RideTest(const std::string& bestTimes = "0\r\n0\r\n0\r\n0\r\n")
        : folder(bestTimes), form(Services{timers, world.messages, world.errors, world.beeper,
                                           world.random, world.clock, world.tune, world.window},
                                  pictures) {
        world.messages.whileOpen = [this](const std::string& text) {
            opened.push_back(WhileOpen{text, form.ride, form.Image9.Left, form.Image10.Left,
                                       form.Image11.Left, form.Timer1.Enabled(),
                                       form.Timer2.Enabled(), world.beeper.count,
                                       world.tune.calls});
        };
        form.FormCreate();
    }

    void accelerateTo(int speed) {
        while (form.ride.speed < speed)
            form.up();
    }
    // Every clock tick from now on draws this roll.
    void drawAlways(int roll, int count = 2000) { world.random.draws.assign(count, roll); }
    // Fires timer events until a message box has opened or maxEvents have fired.
    void rideUntilMessage(int maxEvents = 100000) {
        for (int i = 0; i < maxEvents && opened.empty() && world.scheduler.fireNext(); ++i) {
        }
    }

    PlayFolder folder;
    ScriptedWorld world;
    WatchedScheduler timers{world.scheduler};
    DesignPictures pictures = testPictures();
    TForm1 form;
    // When each drive tick and each clock tick came.
    std::vector<std::int64_t>& driveTicks = timers.firedAt(WatchedScheduler::kTimer1);
    std::vector<std::int64_t>& clockTicks = timers.firedAt(WatchedScheduler::kTimer2);
    std::vector<WhileOpen> opened;
};
