// The timer rules the game relies on, on the virtual clock.
#include "platform/TTimer.h"
#include "platform/scripted/VirtualScheduler.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct TimerFixture : ::testing::Test {
    VirtualScheduler clock;
    std::vector<std::int64_t> ticks;

    // The handler refers to the fixture's clock and list; the timers are locals of each test and
    // are gone before these are.
    void attach(TTimer& timer) {
        timer.setOnTimer([this] { ticks.push_back(clock.now()); });
    }
};

TEST_F(TimerFixture, AnEnabledTimerStartsTickingWhenItsHandlerIsAttached) {
    TTimer timer(clock, 500, true);
    clock.advance(2000);
    EXPECT_TRUE(ticks.empty());
    attach(timer);
    clock.advance(1000);
    // The countdown starts at the attachment, at 2000, not at construction: the ticks come at 2000
    // + 500 and 2000 + 1000.
    EXPECT_EQ(ticks, (std::vector<std::int64_t>{2500, 3000}));
}

TEST_F(TimerFixture, ADisabledTimerDoesNotTick) {
    TTimer timer(clock, 1000, false);
    attach(timer);
    clock.advance(5000);
    EXPECT_TRUE(ticks.empty());
}

TEST_F(TimerFixture, EnablingARunningTimerDoesNotRestartIt) {
    TTimer timer(clock, 1000, true);
    attach(timer);
    clock.advance(700);
    timer.setEnabled(true);
    clock.advance(300);
    // Had enabling started the countdown again at 700, the tick would be due at 1700 and the list
    // still empty.
    EXPECT_EQ(ticks, (std::vector<std::int64_t>{1000}));
}

TEST_F(TimerFixture, StoppingThenStartingWaitsAFullInterval) {
    TTimer timer(clock, 1000, true);
    attach(timer);
    clock.advance(700);
    timer.setEnabled(false);
    timer.setEnabled(true);
    clock.advance(2000);
    // The 700 ms already waited are lost: counting anew from 700 gives 1700, then 2700, the very
    // moment the clock stops.
    EXPECT_EQ(ticks, (std::vector<std::int64_t>{1700, 2700}));
}

TEST_F(TimerFixture, AChangedIntervalRestartsTheCountdownAndTheSameOneDoesNot) {
    TTimer timer(clock, 1000, true);
    attach(timer);
    clock.advance(600);
    timer.setInterval(1000);
    clock.advance(400);
    ASSERT_EQ(ticks, (std::vector<std::int64_t>{1000}));
    clock.advance(200);
    timer.setInterval(300);
    clock.advance(700);
    // Setting 1000 again at 600 leaves the tick at 1000. The change to 300 comes at 1200, so the
    // ticks follow at 1500 and 1800, and the old one due at 2000 is dropped.
    EXPECT_EQ(ticks, (std::vector<std::int64_t>{1000, 1500, 1800}));
}

TEST_F(TimerFixture, ChangingTheIntervalOfAStoppedTimerKeepsItStopped) {
    TTimer timer(clock, 1000, false);
    attach(timer);
    timer.setInterval(150);
    clock.advance(1000);
    EXPECT_TRUE(ticks.empty());
    timer.setEnabled(true);
    clock.advance(300);
    EXPECT_EQ(ticks, (std::vector<std::int64_t>{1150, 1300}));
}

// The first tick, at 150, sets 300, so the next is due at 450. That tick sets 300 again, which
// changes nothing, and 750 follows; 1050 lies past the end.
TEST_F(TimerFixture, AnIntervalSetInsideTheHandlerGovernsTheFollowingTicks) {
    TTimer timer(clock, 150, true);
    timer.setOnTimer([&] {
        ticks.push_back(clock.now());
        timer.setInterval(300);
    });
    clock.advance(1000);
    EXPECT_EQ(ticks, (std::vector<std::int64_t>{150, 450, 750}));
}

TEST_F(TimerFixture, DueTimersFireInOrderOfDueTimeThenOfCreation) {
    std::vector<char> order;
    TTimer a(clock, 300, true);
    TTimer b(clock, 200, true);
    TTimer c(clock, 300, true);
    a.setOnTimer([&] { order.push_back('a'); });
    b.setOnTimer([&] { order.push_back('b'); });
    c.setOnTimer([&] { order.push_back('c'); });
    clock.advance(600);
    // By time: b at 200, a and c at 300, b at 400, all three at 600. There b comes between a and c
    // although its countdown began last, at 400 against their 300, so creation decides and not the
    // start of the countdown.
    EXPECT_EQ(order, (std::vector<char>{'b', 'a', 'c', 'b', 'a', 'b', 'c'}));
}

// Both timers are due at 100 and the first was created earlier, so its handler runs while the
// second's tick is already due; that tick must be dropped, not just the later ones.
TEST_F(TimerFixture, ATimerStoppedInsideAnotherTimersHandlerDoesNotFireThatMoment) {
    TTimer first(clock, 100, true);
    TTimer second(clock, 100, true);
    first.setOnTimer([&] { second.setEnabled(false); });
    attach(second);
    clock.advance(500);
    EXPECT_TRUE(ticks.empty());
}

} // namespace
