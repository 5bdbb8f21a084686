// The clock tick: ride time, the tune's loop, the random source and the spawn table.
#include "tests/rules/RideFixture.h"

#include "platform/SplitMixRandom.h"

#include <map>

namespace {

using ClockTickTest = RideTest;

TEST_F(ClockTickTest, TheFirstClockTickAfterAccelerationShowsOneSecondAndStartsTheTune) {
    // Fixes the roll, so that what the ticks spawn does not depend on the generator.
    drawAlways(0);
    form.up();
    // Drops calls made before the clock starts counting, so the list holds only what the tick
    // itself does.
    world.tune.calls.clear();
    // One millisecond short of the interval: the next single millisecond must bring the tick, no
    // sooner and no later.
    world.scheduler.advance(999);
    EXPECT_EQ(form.Label2.Caption, "TIME 0秒");
    EXPECT_TRUE(world.tune.calls.empty());
    world.scheduler.advance(1);
    EXPECT_EQ(form.ride.elapsed, 1);
    EXPECT_EQ(form.Label2.Caption, "TIME 1秒");
    EXPECT_EQ(world.tune.calls, (std::vector<std::string>{"play"}));
}

TEST_F(ClockTickTest, TheTunePlaysThirtySixSecondsRestsOneAndStartsOver) {
    drawAlways(0);
    form.up();
    form.down(); // halted: only the clock runs
    std::map<int, std::vector<std::string>> callsByTick;
    for (int tick = 1; tick <= 80; ++tick) {
        world.tune.calls.clear();
        world.scheduler.advance(1000);
        // Proves that each 1000 ms gives exactly one tick, so the keys of `callsByTick` are true
        // tick numbers.
        ASSERT_EQ(clockTicks.size(), static_cast<std::size_t>(tick));
        if (!world.tune.calls.empty())
            callsByTick[tick] = world.tune.calls;
        EXPECT_GE(form.ride.musicTicks, 0);
        EXPECT_LE(form.ride.musicTicks, 36);
    }
    // The cycle is 37 ticks long. The tune plays from tick 1 to tick 37, which is 36 seconds,
    // rests until 38 and starts again; 37 later come the stop at 74 and the start at 75.
    const std::map<int, std::vector<std::string>> expected = {{1, {"play"}},
                                                              {37, {"stop", "seek"}},
                                                              {38, {"play"}},
                                                              {74, {"stop", "seek"}},
                                                              {75, {"play"}}};
    EXPECT_EQ(callsByTick, expected);
    EXPECT_EQ(form.Label2.Caption, "TIME 80秒");
}

TEST_F(ClockTickTest, EachTickReseedsFromTheTimeOfDayThenDrawsFromFifteen) {
    // Milliseconds since midnight: the first one, the last before noon, the last of the day
    // (86,400,000 - 1), then a smaller value, as after midnight.
    const std::uint32_t times[] = {0, 43'199'999, 86'399'999, 12'345};
    world.random.draws = {3, 14, 0, 7};
    for (const std::uint32_t t : times) {
        world.clock.value = t;
        form.Timer2Timer();
    }
    EXPECT_EQ(world.random.seeds, (std::vector<std::uint32_t>(std::begin(times), std::end(times))));
    // One draw for each tick, always with the bound 15, so a roll is 0 to 14.
    EXPECT_EQ(world.random.bounds, (std::vector<int>{15, 15, 15, 15}));
    EXPECT_EQ(form.ride.roll, 7);
}

TEST_F(ClockTickTest, TheRollIsTheFirstDrawOfTheSourceSeededWithTheTimeOfDay) {
    // No scripted draws: the roll comes from the game's own generator.
    for (const std::uint32_t t : {1'000u, 2'000u, 3'000u, 45'296'789u}) {
        // Names the seed in a failure, since the loop checks several.
        SCOPED_TRACE(t);
        world.clock.value = t;
        form.Timer2Timer();
        // A new generator each time: the roll must depend on the seed alone, not on draws from
        // earlier ticks, and no other draw may come before it.
        SplitMixRandom seeded;
        seeded.reseed(t);
        EXPECT_EQ(form.ride.roll, seeded.draw(15));
    }
}

TEST_F(ClockTickTest, TheDrawSwitchesOnItsObstacleOnlyWhereTheRoadAllowsIt) {
    struct Flags {
        int cat1, cat2, patrol;
        // Lets `EXPECT_EQ` compare all three flags at once, so a tick that sets a wrong one as
        // well is caught.
        bool operator==(const Flags&) const = default;
    };
    struct Case {
        int roll;
        Flags before, after;
    };
    // Rolls 0 and 1 are for the first cat, 2 to 8 for the second, 9 to 14 for the police car, and
    // the rows try the edges of these ranges. A cat needs the road free of the police car but not
    // of the other cat; the police car needs it free of both. A flag already set stays set.
    const Case cases[] = {
        {0, {0, 0, 0}, {1, 0, 0}},  {1, {0, 0, 0}, {1, 0, 0}},  {1, {0, 1, 0}, {1, 1, 0}},
        {0, {1, 0, 0}, {1, 0, 0}},  {1, {0, 0, 1}, {0, 0, 1}},  {2, {0, 0, 0}, {0, 1, 0}},
        {8, {0, 0, 0}, {0, 1, 0}},  {5, {1, 0, 0}, {1, 1, 0}},  {5, {0, 1, 0}, {0, 1, 0}},
        {8, {0, 0, 1}, {0, 0, 1}},  {9, {0, 0, 0}, {0, 0, 1}},  {14, {0, 0, 0}, {0, 0, 1}},
        {9, {1, 0, 0}, {1, 0, 0}},  {14, {0, 1, 0}, {0, 1, 0}}, {12, {1, 1, 0}, {1, 1, 0}},
        {12, {0, 0, 1}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("roll " + std::to_string(c.roll) + " on " + std::to_string(c.before.cat1) +
                     std::to_string(c.before.cat2) + std::to_string(c.before.patrol));
        form.ride.cat1Active = c.before.cat1;
        form.ride.cat2Active = c.before.cat2;
        form.ride.patrolActive = c.before.patrol;
        world.random.draws = {c.roll};
        form.Timer2Timer();
        EXPECT_EQ(form.ride.roll, c.roll);
        EXPECT_EQ((Flags{form.ride.cat1Active, form.ride.cat2Active, form.ride.patrolActive}),
                  c.after);
    }
}

TEST_F(ClockTickTest, ThePoliceCarNeverSharesTheRoadWithACatWhateverTheDraws) {
    for (int roll = 0; roll < 15; ++roll) {
        for (int state = 0; state < 8; ++state) {
            // The three bits of `state` are the flags: 5 is binary 101, the first cat and the
            // police car.
            const int cat1 = state & 1, cat2 = (state >> 1) & 1, patrol = (state >> 2) & 1;
            // States that break the rule already, such as 5, cannot show whether a tick keeps it.
            // Five of the eight remain, each tried with all 15 rolls.
            if (patrol == 1 && cat1 + cat2 > 0)
                continue;
            form.ride.cat1Active = cat1;
            form.ride.cat2Active = cat2;
            form.ride.patrolActive = patrol;
            world.random.draws = {roll};
            form.Timer2Timer();
            SCOPED_TRACE(std::to_string(roll) + " " + std::to_string(state));
            EXPECT_FALSE(form.ride.patrolActive == 1 &&
                         form.ride.cat1Active + form.ride.cat2Active > 0);
            EXPECT_GE(form.ride.cat1Active, cat1) << "only the drive tick takes obstacles off";
            EXPECT_GE(form.ride.cat2Active, cat2);
            EXPECT_GE(form.ride.patrolActive, patrol);
        }
    }
}

TEST_F(ClockTickTest, AHaltedRideKeepsCountingAndSpawningWhileNothingMoves) {
    // Roll 3 falls in the second cat's range, so the first tick puts that cat on the road.
    drawAlways(3);
    form.up();
    form.down();
    world.scheduler.advance(5000);
    EXPECT_EQ(form.ride.elapsed, 5);
    EXPECT_EQ(form.Label2.Caption, "TIME 5秒");
    EXPECT_EQ(form.ride.cat2Active, 1);
    EXPECT_TRUE(driveTicks.empty());
    // The cat is on the road but still at its starting place, because only drive ticks move things
    // and none has come.
    EXPECT_EQ(form.Image10.Left, 270);
    EXPECT_EQ(form.Image1.Left, 0);
    EXPECT_EQ(form.ride.remaining, 3000);

    form.up();
    world.scheduler.advance(500);
    // The drive timer counts from the moment of this restart at 5000, not from the first
    // acceleration, so its first tick comes 500 ms later.
    EXPECT_EQ(driveTicks, (std::vector<std::int64_t>{5500}));
    EXPECT_EQ(form.Image10.Left, 258) << "the cat moves once the rider does";
}

} // namespace
