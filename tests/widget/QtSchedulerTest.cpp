// The program's scheduler in real time, briefly: the timer rules themselves are tested on the
// virtual clock.
#include "window/QtScheduler.h"

#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>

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
    clock.start();
    scheduler.start(slot, 100);
    QTest::qWait(60);
    scheduler.start(slot, 100);
    EXPECT_TRUE(QTest::qWaitFor([&firstTick] { return firstTick >= 0; }, 2000));
    // Without the restart the tick would have come at 100 ms.
    EXPECT_GE(firstTick, 155);
}
