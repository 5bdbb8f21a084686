// The repeats the program makes for a held key, on the virtual clock.
#include "window/keys/KeyRepeat.h"
#include "platform/scripted/VirtualScheduler.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct KeyRepeatFixture : ::testing::Test {
    VirtualScheduler clock;
    std::vector<std::int64_t> repeats;
    // Members are built in the order they are declared, so the clock and the list exist before the
    // repeat that refers to them, and they outlive it at teardown.
    KeyRepeat repeat{clock, RepeatTiming{400, 25}, [this] { repeats.push_back(clock.now()); }};
};

TEST_F(KeyRepeatFixture, TheFirstRepeatComesAfterTheDelayThenOneEveryInterval) {
    repeat.begin();
    // The clock stops exactly on the fourth due time, 400 + 3 * 25 = 475, and that repeat still
    // counts.
    clock.advance(475);
    EXPECT_EQ(repeats, (std::vector<std::int64_t>{400, 425, 450, 475}));
}

TEST_F(KeyRepeatFixture, EndingStopsTheRepeats) {
    repeat.begin();
    clock.advance(430);
    repeat.end();
    clock.advance(1000);
    EXPECT_EQ(repeats, (std::vector<std::int64_t>{400, 425}));
    EXPECT_FALSE(repeat.running());
}

TEST_F(KeyRepeatFixture, ANewPressWaitsTheWholeDelayAgain) {
    repeat.begin();
    clock.advance(410);
    repeat.end();
    repeat.begin();
    clock.advance(410);
    // The second press comes at 410, so its delay ends at 810. A leftover of the first press would
    // add 425.
    EXPECT_EQ(repeats, (std::vector<std::int64_t>{400, 810}));
    EXPECT_TRUE(repeat.running());
}

TEST_F(KeyRepeatFixture, NothingRepeatsBeforeTheKeyGoesDown) {
    clock.advance(2000);
    EXPECT_TRUE(repeats.empty());
    EXPECT_FALSE(repeat.running());
}

TEST(DefaultRepeatTest, IsHalfASecondThenThirtyASecond) {
    EXPECT_EQ(kDefaultRepeat.delayMs, 500);
    // In whole-number division only 33 ms passes: 1000 / 33 is 30, while 32 gives 31 and 34 gives
    // 29.
    EXPECT_EQ(1000 / kDefaultRepeat.intervalMs, 30);
}

} // namespace
