#pragma once
// A form started as the program starts it, on the virtual clock with scripted surroundings, inside
// a play folder of its own whose "piko.sav" holds four lines "0".
#include "Unit1/TForm1.h"
#include "platform/scripted/ScriptedServices.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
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
        : folder(bestTimes), form(world.services(), pictures) {
        // The same wiring as the form's own, with a note of when each tick came.
        form.Timer1.setOnTimer([this] {
            driveTicks.push_back(world.scheduler.now());
            form.handle([this] { form.Timer1Timer(); });
        });
        form.Timer2.setOnTimer([this] {
            clockTicks.push_back(world.scheduler.now());
            form.handle([this] { form.Timer2Timer(); });
        });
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
    DesignPictures pictures = testPictures();
    TForm1 form;
    std::vector<std::int64_t> driveTicks;
    std::vector<std::int64_t> clockTicks;
    std::vector<WhileOpen> opened;
};
