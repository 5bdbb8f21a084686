// The drive tick in virtual time: intervals, scrolling, obstacles, crashes and arrival.
#include "tests/rules/RideFixture.h"

#include <algorithm>

namespace {

using DriveTickTest = RideTest;

// One ride of the arrival sweep. `choose` is the menu command that picks the destination, `line`
// is the zero-based line of the best-times file its time belongs to, and `interval` is the number
// of milliseconds between drive ticks at `speed`. The expected arrival time is computed from
// arrivalTick and interval, so both must describe the same ride.
struct ArrivalCase {
    const char* name;
    void (TForm1::*choose)();
    int line;
    int arrivalTick;
    int speed;
    int interval;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of ArrivalCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const ArrivalCase& c, std::ostream* out) {
    *out << c.name << " at " << c.speed;
}

class ArrivalTest : public RideTest, public ::testing::WithParamInterface<ArrivalCase> {};

// Plays a whole ride on the virtual clock and checks it at two moments: while the first box is
// open, through the snapshot in `opened`, and after the reset, through the form and the best-times
// file. A drive tick covers 10 whatever the speed, so the speed changes when the ride arrives but
// not how many ticks it takes.
TEST_P(ArrivalTest, AWholeRideArrivesOnTheTickItsDistanceGivesWhateverTheSpeed) {
    const ArrivalCase& c = GetParam();
    (form.*c.choose)();
    drawAlways(0); // only the upper-lane cat comes on, and the rider keeps to the lower lane
    accelerateTo(c.speed);
    rideUntilMessage();

    // Ends the test when no box opened, since opened.front() below would read an empty vector.
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(driveTicks.size(), static_cast<std::size_t>(c.arrivalTick));
    // The first tick comes after the design's 500 ms, the rest at the speed's interval.
    const std::int64_t arrivedAt = 500 + std::int64_t{c.arrivalTick - 1} * c.interval;
    EXPECT_EQ(driveTicks.back(), arrivedAt);
    // A clock tick due at the same moment comes after the drive tick, which has stopped it.
    const int elapsed = static_cast<int>((arrivedAt - 1) / 1000);
    // Tokyo at 20 arrives at 500 + 150 * 750 = 113000 ms, just when the 113th clock tick is due.
    // Taking 1 off before dividing leaves 112, the ticks that really ran.
    EXPECT_EQ(clockTicks.size(), static_cast<std::size_t>(elapsed));
    EXPECT_EQ(opened.front().text, arrivalMessage(elapsed));
    // The snapshot falls between two steps: the tick has already taken its last 10 off the
    // distance, and the reset has not yet put the full distance back.
    EXPECT_EQ(opened.front().ride.remaining, -10);
    EXPECT_FALSE(opened.front().timer1Enabled);
    EXPECT_FALSE(opened.front().timer2Enabled);
    // The stored "0" gives way to whatever time the ride took, so the record message follows the
    // arrival message.
    EXPECT_EQ(world.messages.shown,
              (std::vector<std::string>{arrivalMessage(elapsed), kNewBestMessage}));
    // A crash would beep, so a count of zero also shows that nothing was hit on the way.
    EXPECT_EQ(world.beeper.count, 0);

    std::vector<std::string> lines{"0", "0", "0", "0"};
    // The other three lines must come back as "0": an arrival rewrites the time of its own
    // destination and leaves its neighbours as they were.
    lines[static_cast<std::size_t>(c.line)] = std::to_string(elapsed);
    EXPECT_EQ(PlayFolder::bestTimes(),
              lines[0] + "\r\n" + lines[1] + "\r\n" + lines[2] + "\r\n" + lines[3] + "\r\n");
    // The reset after the arrival shows the new time in the menu.
    EXPECT_EQ(form.ride.remaining, -10 + 10 * c.arrivalTick);
    // The full distance follows from the tick count: for Tokyo -10 + 10 * 151 = 1500.
    EXPECT_EQ(form.Label3.Caption, "残り" + std::to_string(form.ride.remaining));
    EXPECT_FALSE(form.Timer1.Enabled());
    EXPECT_FALSE(form.Timer2.Enabled());
    // Both arrays follow the line order of the best-times file, so c.line picks the matching
    // caption and prefix.
    const std::string* captions[] = {&form.s2.Caption, &form.s3.Caption, &form.N5.Caption,
                                     &form.N6.Caption};
    const char* prefixes[] = {"東京 記録", "アメリカ 記録", "南極 記録", "月 記録"};
    EXPECT_EQ(*captions[c.line], prefixes[c.line] + std::to_string(elapsed) + "秒");
}

// Crosses the four destinations with one speed from each of the five interval bands, which makes
// twenty rides. A tick count is the distance divided by 10, plus 1, because the ride arrives when
// the remaining distance falls below zero: 1500 / 10 + 1 = 151 for Tokyo.
std::vector<ArrivalCase> arrivalCases() {
    struct Place {
        const char* name;
        void (TForm1::*choose)();
        int line, tick;
    };
    const Place places[] = {{"Tokyo", &TForm1::s2Click, 0, 151},
                            {"America", &TForm1::s3Click, 1, 301},
                            {"Antarctica", &TForm1::N5Click, 2, 501},
                            {"Moon", &TForm1::N6Click, 3, 1001}};
    const std::pair<int, int> speeds[] = {{5, 1000}, {20, 750}, {30, 500}, {45, 300}, {60, 150}};
    std::vector<ArrivalCase> cases;
    for (const Place& p : places) {
        for (const auto& [speed, interval] : speeds)
            cases.push_back({p.name, p.choose, p.line, p.tick, speed, interval});
    }
    return cases;
}

// The lambda turns a case into a test name such as "TokyoAt5". GoogleTest wants these names unique
// and made of letters, digits and underscores, so a new place name must not contain spaces.
INSTANTIATE_TEST_SUITE_P(EveryDestinationAtSeveralSpeeds, ArrivalTest,
                         ::testing::ValuesIn(arrivalCases()), [](const auto& info) {
                             return std::string(info.param.name) + "At" +
                                    std::to_string(info.param.speed);
                         });

// The same arithmetic with plain numbers: tick 151 comes at 500 + 150 * 150 = 23000 ms. The clock
// tick due at that moment no longer runs, which leaves 22 seconds.
TEST_F(DriveTickTest, ARideToTokyoAtSixtyTakesTwentyTwoSeconds) {
    form.s2Click();
    drawAlways(0);
    accelerateTo(60);
    rideUntilMessage();
    EXPECT_EQ(world.messages.shown.front(), arrivalMessage(22));
    EXPECT_EQ(PlayFolder::bestTimes(), "22\r\n0\r\n0\r\n0\r\n");
    EXPECT_EQ(form.s2.Caption, "東京 記録22秒");
}

// Calls the handler directly, so no virtual time passes and no obstacle comes on. The table holds
// both edges of the bands: 15 still gives 1000 while 16 gives 750, and 60 gives 150 while 61
// changes nothing.
TEST_F(DriveTickTest, TheIntervalFollowsTheSpeedAndOtherSpeedsKeepIt) {
    struct Case {
        int speed, interval;
    };
    const Case cases[] = {{5, 1000}, {10, 1000}, {15, 1000}, {16, 750}, {20, 750}, {25, 750},
                          {26, 500}, {30, 500},  {35, 500},  {36, 300}, {40, 300}, {45, 300},
                          {46, 150}, {50, 150},  {55, 150},  {60, 150}, {0, 777},  {1, 777},
                          {4, 777},  {61, 777},  {65, 777},  {-5, 777}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        // 777 belongs to no band, so finding it afterwards proves that the tick left the interval
        // alone. It is set again for each case because the case before may have replaced it.
        form.Timer1.setInterval(777);
        form.ride.speed = c.speed;
        form.Timer1Timer();
        EXPECT_EQ(form.Timer1.Interval(), c.interval);
    }
}

// The remaining distance is 0, from which a moving rider would arrive on this tick. At speed 0
// there is no arrival, no scrolling and no new interval; just the stale caption is replaced.
TEST_F(DriveTickTest, AtSpeedZeroTheTickOnlyRewritesTheRemainingDistance) {
    form.ride.remaining = 0;
    form.Label3.Caption = "残り5000";
    form.Timer1Timer();
    EXPECT_EQ(form.Label3.Caption, "残り0");
    EXPECT_EQ(form.ride.remaining, 0);
    EXPECT_EQ(form.Image1.Left, 0);
    EXPECT_EQ(form.Image4.Left, 168);
    EXPECT_EQ(form.Timer1.Interval(), 500);
    EXPECT_TRUE(world.messages.shown.empty());
}

// The tick due at 800 was scheduled at 650 with 150 ms, and braking does not move it. That tick
// then sees speed 45 and sets 300 ms, so the next one comes at 1100 and the one after it, at 1400,
// lies beyond the 1200 ms played here.
TEST_F(DriveTickTest, BrakingBetweenTicksKeepsTheNextTickAndSetsTheIntervalAfterIt) {
    accelerateTo(60);
    world.scheduler.advance(700); // ticks at 500 and 650
    form.down();
    form.down();
    form.down();
    ASSERT_EQ(form.ride.speed, 45);
    world.scheduler.advance(500);
    EXPECT_EQ(driveTicks, (std::vector<std::int64_t>{500, 650, 800, 1100}));
    EXPECT_EQ(form.Timer1.Interval(), 300);
}

// The strips start at 0 and 250 and move 10 to the left per tick. On tick 25 Image1 reaches -250
// and is put at 250 within the same tick, just as Image3 arrives at 0, so the two go on covering
// the road side by side.
TEST_F(DriveTickTest, ARoadStripWrapsToTheRightOnTheTickItReachesMinus250) {
    drawAlways(0);
    accelerateTo(60);
    for (std::size_t tick = 1; tick <= 25; ++tick) {
        SCOPED_TRACE(tick);
        // The first wait is the design's 500 ms; the first tick then sets 150 ms for speed 60.
        // Advancing by exactly one interval keeps one tick to each pass of the loop.
        world.scheduler.advance(tick == 1 ? 500 : 150);
        ASSERT_EQ(driveTicks.size(), tick);
        const int expected = tick < 25 ? -10 * static_cast<int>(tick) : 250;
        EXPECT_EQ(form.Image1.Left, expected);
        EXPECT_EQ(form.Image3.Left, 250 - 10 * static_cast<int>(tick));
    }
}

// The wrap compares for equality. It works because the strips start on multiples of 10 and move by
// 10; a strip at -245 steps over -250 to -255 and stays there. A different step or starting place
// would break the wrap.
TEST_F(DriveTickTest, OnlyExactlyMinus250WrapsAStrip) {
    form.ride.speed = 5;
    form.Image1.Left = -245;
    form.Timer1Timer();
    EXPECT_EQ(form.Image1.Left, -255);
}

// Trees move 2 per tick and are checked after the move: -8 becomes -10 and stays, while -9 becomes
// -11 and is put back at 270.
TEST_F(DriveTickTest, ATreeBelowMinus10ReappearsAt270) {
    struct Case {
        int before, after;
    };
    const Case cases[] = {{0, -2}, {-8, -10}, {-9, 270}, {-10, 270}, {2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        form.ride.speed = 5;
        form.Image4.Left = c.before;
        form.Image5.Left = c.before;
        form.Timer1Timer();
        EXPECT_EQ(form.Image4.Left, c.after);
        EXPECT_EQ(form.Image5.Left, c.after);
    }
}

// The upper cat starts at 270, moves 4 per tick and hits once it is at most 49 to the right of the
// rider's column. At column 16 the bound is 65: after 51 ticks the cat is at 66, after 52 at 62,
// which is the value expected.
TEST_F(DriveTickTest, TheUpperCatHitsARiderInTheUpperLaneOnTheFirstTickItReachesTheRightEdge) {
    // Where the cat stands on the tick of the crash, by the rider's column.
    const std::pair<int, int> cases[] = {{16, 62},   {46, 94},   {76, 122},
                                         {106, 154}, {136, 182}, {166, 214}};
    for (const auto& [column, hitAt] : cases) {
        SCOPED_TRACE(column);
        form.Nnn1Click();
        // rideUntilMessage stops at once while `opened` holds a box, so the box of the previous
        // case has to go first.
        opened.clear();
        world.messages.shown.clear();
        drawAlways(0);
        // The column is set after the reset, which would put the rider back at 16.
        form.Image6.Left = column;
        form.ue();
        accelerateTo(20);
        rideUntilMessage();
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0].text, kCatMessage);
        EXPECT_EQ(opened[0].cat1Left, hitAt);
    }
}

// Roll 5 brings on the lower cat, which moves 12 per tick. For column 16 it stands at 66 after 17
// ticks, one beyond the bound of 65, and at 54 after 18. The reset has already put the rider in
// the lower lane.
TEST_F(DriveTickTest, TheLowerCatHitsARiderInTheLowerLane) {
    const std::pair<int, int> cases[] = {{16, 54}, {166, 210}};
    for (const auto& [column, hitAt] : cases) {
        SCOPED_TRACE(column);
        form.Nnn1Click();
        opened.clear();
        drawAlways(5);
        form.Image6.Left = column;
        accelerateTo(40);
        rideUntilMessage();
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0].text, kCatMessage);
        EXPECT_EQ(opened[0].cat2Left, hitAt);
    }
}

// Each row is named after the position the obstacle reaches in the tick, since the hit test runs
// after the move. The steps are 4, 12 and 10 for upper cat, lower cat and police car, so 69, 77
// and 75 all land on 65.
TEST_F(DriveTickTest, BothBoundsOfEveryHitTestAreInclusive) {
    // With the rider at column 16 the bounds are 16 - 30 = -14 (cats), 16 - 100 = -84 (police
    // car) and 16 + 49 = 65; "before" is where the obstacle stands when the tick begins.
    struct Case {
        const char* name;
        // Pointers to members let one loop place whichever obstacle a row names and switch on the
        // flag that goes with it.
        TImage TForm1::*sprite;
        std::int32_t RideState::*active;
        int lane, speed, before;
        const char* message; // nullptr: no crash
    };
    const Case cases[] = {
        {"upper cat onto 65", &TForm1::Image9, &RideState::cat1Active, 0, 5, 69, kCatMessage},
        {"upper cat onto 66", &TForm1::Image9, &RideState::cat1Active, 0, 5, 70, nullptr},
        {"upper cat onto -14", &TForm1::Image9, &RideState::cat1Active, 0, 5, -10, kCatMessage},
        {"upper cat onto -15", &TForm1::Image9, &RideState::cat1Active, 0, 5, -11, nullptr},
        {"lower cat onto 65", &TForm1::Image10, &RideState::cat2Active, 24, 5, 77, kCatMessage},
        {"lower cat onto 66", &TForm1::Image10, &RideState::cat2Active, 24, 5, 78, nullptr},
        {"lower cat onto -14", &TForm1::Image10, &RideState::cat2Active, 24, 5, -2, kCatMessage},
        {"lower cat onto -15", &TForm1::Image10, &RideState::cat2Active, 24, 5, -3, nullptr},
        {"police car onto 65", &TForm1::Image11, &RideState::patrolActive, 24, 5, 75,
         kAccidentMessage},
        {"police car onto 66", &TForm1::Image11, &RideState::patrolActive, 24, 5, 76, nullptr},
        {"police car onto -84", &TForm1::Image11, &RideState::patrolActive, 0, 35, -74,
         kSpeedingMessage},
        {"police car onto -85", &TForm1::Image11, &RideState::patrolActive, 0, 35, -75, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Parks the obstacles and clears their flags, so that the one obstacle of this row is
        // alone on the road.
        form.shoki();
        world.messages.shown.clear();
        form.ride.speed = c.speed;
        form.ride.*c.active = 1;
        form.Image6.Top = c.lane;
        (form.*c.sprite).Left = c.before;
        form.Timer1Timer();
        if (c.message)
            EXPECT_EQ(world.messages.shown, (std::vector<std::string>{c.message}));
        else
            EXPECT_TRUE(world.messages.shown.empty());
    }
}

// Follows the cat through the form's afterEvent hook: a jump from a negative position back to 270
// means that it left the road on the left and was parked.
TEST_F(DriveTickTest, ACatInTheOtherLanePassesAndLeavesTheRoad) {
    struct Case {
        int roll, lane;
        TImage TForm1::*cat;
    };
    const Case cases[] = {{0, 24, &TForm1::Image9}, {5, 0, &TForm1::Image10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.roll);
        form.Nnn1Click();
        drawAlways(c.roll);
        int leftmost = 270;
        int parkings = 0;
        form.afterEvent = [&] {
            const int left = (form.*c.cat).Left;
            if (left == 270 && leftmost < 0)
                ++parkings;
            leftmost = left == 270 ? 270 : std::min(leftmost, left);
        };
        form.Image6.Top = c.lane;
        accelerateTo(60);
        // Twenty seconds at 60 are 131 drive ticks. The upper cat needs 74 of them to cross and be
        // parked, and the ride has covered 1310 of its 3000, so no arrival message can interfere.
        world.scheduler.advance(20000);
        // The hook holds references to locals of this pass, so it must be gone before they are.
        form.afterEvent = nullptr;
        EXPECT_TRUE(world.messages.shown.empty());
        EXPECT_GE(parkings, 1) << "the cat has crossed the road and left it";
    }
}

// Compares the snapshot taken while the box was open with the state afterwards, which fixes the
// order: stop the timers, beep, show the box, then reset.
TEST_F(DriveTickTest, ACrashBeepsOnceAndStopsBothTimersBeforeItsMessage) {
    drawAlways(0);
    form.ue();
    accelerateTo(20);
    rideUntilMessage();
    ASSERT_EQ(opened.size(), 1u);
    const WhileOpen& box = opened[0];
    EXPECT_FALSE(box.timer1Enabled);
    EXPECT_FALSE(box.timer2Enabled);
    EXPECT_EQ(box.beeps, 1);
    EXPECT_EQ(box.tuneCalls.back(), "play") << "the tune goes on while the box is open";
    EXPECT_EQ(box.ride.speed, 20) << "the reset comes after the box";

    EXPECT_EQ(world.beeper.count, 1);
    EXPECT_EQ(world.messages.shown, (std::vector<std::string>{kCatMessage}));
    // The reset adds its two calls at the end of the log, after those of the ride.
    const std::vector<std::string> after(world.tune.calls.end() - 2, world.tune.calls.end());
    EXPECT_EQ(after, (std::vector<std::string>{"stop", "seek"}));
    EXPECT_EQ(form.ride.speed, 0);
    EXPECT_EQ(form.Image6.Top, 24);
    EXPECT_EQ(form.Image9.Left, 270);
    EXPECT_FALSE(world.scheduler.fireNext()) << "the ride waits for the next acceleration";
}

// The cat hits on its 52nd move, with its counter still at 51 because the frame step comes after
// the hit test. The reset makes the counter 0, and the rest of the same tick shows the even frame
// and counts it to 1.
TEST_F(DriveTickTest, TheTickGoesOnOnTheResetStateAfterACrash) {
    drawAlways(0);
    form.ue();
    accelerateTo(20);
    rideUntilMessage();
    ASSERT_EQ(opened.size(), 1u);
    ASSERT_EQ(opened[0].ride.cat1Step, 51);
    // The cat's frame step ran on the reset counter, and the read-out shows the full distance.
    EXPECT_EQ(form.ride.cat1Step, 1);
    EXPECT_EQ(form.Image9.Picture, pictures.catA);
    EXPECT_EQ(form.Label3.Caption, "残り3000");
    EXPECT_EQ(form.ride.remaining, 3000);
}

// In the upper lane the police car objects to speeds over 30, so 30 passes and 35 does not. In the
// lower lane it is an accident at each speed tried.
TEST_F(DriveTickTest, ThePoliceCarCrashesByLaneAndSpeed) {
    struct Case {
        int lane, speed;
        const char* message; // nullptr: the car passes
    };
    const Case cases[] = {{0, 35, kSpeedingMessage},  {0, 30, nullptr},
                          {0, 60, kSpeedingMessage},  {24, 50, kAccidentMessage},
                          {24, 30, kAccidentMessage}, {24, 5, kAccidentMessage}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.lane) + " at " + std::to_string(c.speed));
        form.Nnn1Click();
        opened.clear();
        world.messages.shown.clear();
        world.beeper.count = 0;
        drawAlways(9);
        int leftmost = 270;
        form.afterEvent = [&] { leftmost = std::min(leftmost, form.Image11.Left); };
        form.Image6.Top = c.lane;
        accelerateTo(c.speed);
        // The limit ends the case without a crash. At 30 the drive timer fires twice a second and
        // the clock once, so 400 events hold about 267 drive ticks, fewer than the 301 an arrival
        // would need.
        rideUntilMessage(400);
        form.afterEvent = nullptr;
        if (!c.message) {
            EXPECT_TRUE(world.messages.shown.empty());
            EXPECT_LT(leftmost, -100) << "the car has passed the rider";
            continue;
        }
        EXPECT_EQ(world.messages.shown, (std::vector<std::string>{c.message}));
        EXPECT_EQ(world.beeper.count, 1);
        ASSERT_EQ(opened.size(), 1u);
        // 270 - 21 * 10 = 60 is the first position at or below the bound of 65.
        EXPECT_EQ(opened[0].patrolLeft, 60) << "the first tick at the rider's right edge";
    }
}

// The limit is tested on the position before the move. A cat at -20 still moves, to -24 or -32,
// and is parked one tick later; at -21 it goes straight to 270. For the police car the limit is
// -110.
TEST_F(DriveTickTest, AnObstacleIsParkedOnlyOnceItIsBeyondItsLimit) {
    struct Case {
        const char* name;
        TImage TForm1::*sprite;
        std::int32_t RideState::*active;
        int before, afterFirst;
    };
    const Case cases[] = {
        {"upper cat at -21", &TForm1::Image9, &RideState::cat1Active, -21, 270},
        {"upper cat at -20", &TForm1::Image9, &RideState::cat1Active, -20, -24},
        {"lower cat at -21", &TForm1::Image10, &RideState::cat2Active, -21, 270},
        {"lower cat at -20", &TForm1::Image10, &RideState::cat2Active, -20, -32},
        {"police car at -111", &TForm1::Image11, &RideState::patrolActive, -111, 270},
        {"police car at -110", &TForm1::Image11, &RideState::patrolActive, -110, -120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form.shoki();
        form.ride.speed = 5;
        form.ride.*c.active = 1;
        (form.*c.sprite).Left = c.before;
        form.Timer1Timer();
        EXPECT_EQ((form.*c.sprite).Left, c.afterFirst);
        EXPECT_EQ(form.ride.*c.active, c.afterFirst == 270 ? 0 : 1);
        // The second tick parks the obstacles that were still moving and shows that a parked one
        // stays at 270.
        form.Timer1Timer();
        EXPECT_EQ((form.*c.sprite).Left, 270);
        EXPECT_EQ(form.ride.*c.active, 0);
    }
    EXPECT_TRUE(world.messages.shown.empty());
}

// An even counter shows catA and an odd one catB, read before the counter goes up. Starting the
// second counter at 1 keeps the two cats in opposite frames.
TEST_F(DriveTickTest, CatFramesAlternateByTheParityOfTheirCounters) {
    form.ride.speed = 5;
    form.ride.cat1Active = 1;
    form.ride.cat2Active = 1;
    form.ride.cat2Step = 1;
    form.Image6.Left = 166;
    for (int tick = 0; tick < 4; ++tick) {
        SCOPED_TRACE(tick);
        form.Timer1Timer();
        EXPECT_EQ(form.Image9.Picture, tick % 2 == 0 ? pictures.catA : pictures.catB);
        EXPECT_EQ(form.Image10.Picture, tick % 2 == 0 ? pictures.catB : pictures.catA);
    }
    EXPECT_EQ(form.ride.cat1Step, 4);
    EXPECT_EQ(form.ride.cat2Step, 5);
    EXPECT_EQ(form.Image9.Left, 270 - 16);
    EXPECT_EQ(form.Image10.Left, 270 - 48);
}

// 10 becomes 0, which does not count as arrived; the next tick makes it -10, which does. No clock
// tick has run, so the message gives 0 seconds.
TEST_F(DriveTickTest, ARideAtRemainingZeroGoesOnForOneMoreTick) {
    form.up();
    form.ride.remaining = 10;
    form.Timer1Timer();
    EXPECT_EQ(form.Label3.Caption, "残り0");
    EXPECT_TRUE(world.messages.shown.empty());
    EXPECT_TRUE(form.Timer1.Enabled());
    form.Timer1Timer();
    EXPECT_EQ(world.messages.shown.front(), arrivalMessage(0));
}

class UnreadableRecordTest : public RideTest {
protected:
    // The unreadable line is the second, the one for America, where a ride goes when no
    // destination has been chosen.
    UnreadableRecordTest() : RideTest("0\r\nabc\r\n0\r\n0\r\n") {}
};

// The error comes after the arrival message and before the record is written or the ride reset.
// The timers were stopped earlier, so they stay off, while speed, distance and file keep their
// values.
TEST_F(UnreadableRecordTest, AnArrivalWhoseRecordIsNotANumberStopsWithTheRideLeftAsItWas) {
    form.up();
    form.ride.remaining = 0;
    world.scheduler.advance(500);
    EXPECT_EQ(world.messages.shown, (std::vector<std::string>{arrivalMessage(0)}));
    EXPECT_EQ(world.errors.shown, (std::vector<std::string>{"'abc' は数値ではありません."}));
    EXPECT_FALSE(form.Timer1.Enabled());
    EXPECT_FALSE(form.Timer2.Enabled());
    EXPECT_EQ(form.ride.remaining, -10);
    EXPECT_EQ(form.ride.speed, 5);
    EXPECT_EQ(form.Label3.Caption, "残り-10");
    EXPECT_EQ(PlayFolder::bestTimes(), "0\r\nabc\r\n0\r\n0\r\n");

    // Accelerating again arrives again on the next drive tick, one interval (now 1000 ms) later.
    form.up();
    world.scheduler.advance(1000);
    EXPECT_EQ(world.messages.shown.size(), 2u);
    EXPECT_EQ(form.ride.remaining, -20);
}

} // namespace
