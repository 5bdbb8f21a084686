// The program's scheduler in real time, briefly: the timer rules themselves are tested on the
// virtual clock.
#include "window/QtScheduler.h"

#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

TEST(QtSchedulerTest, ASlotTicksAgainAndAgainUntilStopped) {
    QtScheduler scheduler;
    int ticks = 0;
    const auto slot = scheduler.add([&ticks] { ++ticks; });
    scheduler.start(slot, 15);
    EXPECT_TRUE(QTest::qWaitFor([&ticks] { return ticks >= 3; }, 2000));
    scheduler.stop(slot);
    const int stoppedAt = ticks;
    QTest::qWait(60);
    EXPECT_EQ(ticks, stoppedAt);
}

TEST(QtSchedulerTest, StartingAgainBeginsAFullCountdown) {
    QtScheduler scheduler;
    QElapsedTimer clock;
    qint64 firstTick = -1;
    const auto slot = scheduler.add([&] {
        if (firstTick < 0)
            firstTick = clock.elapsed();
    });
    scheduler.start(slot, 200);
    // A sleep outside the event loop, so that however long it overruns, the first countdown's
    // tick cannot come before the restart.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    clock.start();
    scheduler.start(slot, 200);
    EXPECT_TRUE(QTest::qWaitFor([&firstTick] { return firstTick >= 0; }, 5000));
    // Counted from the first start, the tick would come at most 50 ms after the restart.
    EXPECT_GE(firstTick, 199);
}
