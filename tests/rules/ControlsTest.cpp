// Speed, lane and column, through the operations, the key map and the on-screen controls.
#include "tests/rules/RideFixture.h"

#include <map>

namespace {

using ControlsTest = RideTest;

TEST_F(ControlsTest, EachSpeedStepsByFiveWithinZeroToSixtyAndTheReadOutIsRewritten) {
    struct Case {
        int before, afterUp, afterDown;
    };
    // Every speed the steps can reach, from 0 to 60. The two ends are held: braking at 0 gives 0
    // and accelerating at 60 gives 60.
    const Case cases[] = {{0, 5, 0},    {5, 10, 0},   {10, 15, 5},  {15, 20, 10}, {20, 25, 15},
                          {25, 30, 20}, {30, 35, 25}, {35, 40, 30}, {40, 45, 35}, {45, 50, 40},
                          {50, 55, 45}, {55, 60, 50}, {60, 60, 55}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        form.ride.speed = c.before;
        // Emptied so that a rewrite shows even where the speed does not change, as with 60 before
        // `up`.
        form.Label1.Caption.clear();
        form.up();
        EXPECT_EQ(form.ride.speed, c.afterUp);
        EXPECT_EQ(form.Label1.Caption, "時速" + std::to_string(c.afterUp) + "キロ");

        // `up` has changed the speed, so the same start is set again for `down`.
        form.ride.speed = c.before;
        form.Label1.Caption.clear();
        form.down();
        EXPECT_EQ(form.ride.speed, c.afterDown);
        EXPECT_EQ(form.Label1.Caption, "時速" + std::to_string(c.afterDown) + "キロ");
    }
}

TEST_F(ControlsTest, TwelvePressesReachSixtyAndAThirteenthKeepsIt) {
    for (int i = 0; i < 13; ++i)
        form.FormKeyDown(13);
    // 12 * 5 = 60; the thirteenth press would give 65 without the upper limit.
    EXPECT_EQ(form.ride.speed, 60);
    EXPECT_EQ(form.Label1.Caption, "時速60キロ");
}

TEST_F(ControlsTest, AcceleratingAtSixtyStillStartsStoppedTimers) {
    // Set directly, so the speed is at its limit while both timers are still stopped. An `up` that
    // returned early at the limit would leave the ride standing.
    form.ride.speed = 60;
    form.up();
    EXPECT_TRUE(form.Timer1.Enabled());
    EXPECT_TRUE(form.Timer2.Enabled());
    EXPECT_EQ(form.ride.speed, 60);
}

TEST_F(ControlsTest, AcceleratingAgainDoesNotRestartTheRunningClock) {
    form.up();
    world.scheduler.advance(700);
    form.up();
    world.scheduler.advance(300);
    // The second `up` comes at 700. Had it restarted the clock, the next tick would be due at 1700
    // and this list would be empty.
    EXPECT_EQ(clockTicks, (std::vector<std::int64_t>{1000}));
}

TEST_F(ControlsTest, BrakingToZeroStopsOnlyTheDriveTimer) {
    form.up();
    form.down();
    EXPECT_EQ(form.ride.speed, 0);
    EXPECT_FALSE(form.Timer1.Enabled());
    // The clock goes on during a halt, so standing still costs ride time.
    EXPECT_TRUE(form.Timer2.Enabled());
}

TEST_F(ControlsTest, BrakingAtZeroKeepsZeroRewritesTheReadOutAndStopsOnlyTheDriveTimer) {
    // Started by hand, since a ride at speed 0 would normally have its drive timer stopped and the
    // test could not see `down` stop it.
    form.Timer1.setEnabled(true);
    form.Timer2.setEnabled(true);
    form.Label1.Caption.clear();
    form.FormKeyDown(32);
    EXPECT_EQ(form.ride.speed, 0);
    EXPECT_EQ(form.Label1.Caption, "時速0キロ");
    EXPECT_FALSE(form.Timer1.Enabled());
    EXPECT_TRUE(form.Timer2.Enabled());
}

TEST_F(ControlsTest, BrakingAboveZeroLeavesBothTimersRunning) {
    // One step down from 10 leaves 5, the lowest speed at which the ride still moves.
    accelerateTo(10);
    form.down();
    EXPECT_TRUE(form.Timer1.Enabled());
    EXPECT_TRUE(form.Timer2.Enabled());
}

TEST_F(ControlsTest, ColumnsMoveOneStepEachWayAndOtherPositionsStay) {
    struct Case {
        int before, afterLeft, afterRight;
    };
    // The columns are 16 to 166 in steps of 30, and the outer two hold against a further move. Any
    // other position, between columns or outside them, is left where it is and not pulled to the
    // nearest column: 61 stays 61 and 196 stays 196.
    const Case cases[] = {{16, 16, 46},    {46, 16, 76},    {76, 46, 106}, {106, 76, 136},
                          {136, 106, 166}, {166, 136, 166}, {17, 17, 17},  {0, 0, 0},
                          {196, 196, 196}, {-14, -14, -14}, {61, 61, 61}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        form.Image6.Left = c.before;
        form.hidari();
        EXPECT_EQ(form.Image6.Left, c.afterLeft);
        form.Image6.Left = c.before;
        form.migi();
        EXPECT_EQ(form.Image6.Left, c.afterRight);
    }
}

TEST_F(ControlsTest, LanesSwitchBetweenZeroAndTwentyFourOnly) {
    struct Case {
        int before, afterUe, afterShita;
    };
    // `ue` leads only from 24 to 0 and `shita` only from 0 to 24. A position that is neither lane,
    // such as 12, does not move.
    const Case cases[] = {{24, 0, 24}, {0, 0, 24}, {12, 12, 12}, {-24, -24, -24}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        form.Image6.Top = c.before;
        form.ue();
        EXPECT_EQ(form.Image6.Top, c.afterUe);
        form.Image6.Top = c.before;
        form.shita();
        EXPECT_EQ(form.Image6.Top, c.afterShita);
    }
}

TEST_F(ControlsTest, MovingTheRiderNeitherStartsNorStopsAnything) {
    form.ue();
    form.migi();
    form.shita();
    form.hidari();
    // Only a change of speed may start the ride; a player can choose lane and column beforehand.
    EXPECT_FALSE(form.Timer1.Enabled());
    EXPECT_FALSE(form.Timer2.Enabled());
    EXPECT_EQ(form.ride.speed, 0);
}

// Where a key or click leaves a rider at 30 km/h in column 76 of laneBefore.
struct Effect {
    // The lane from which the operation has a visible effect: 0 for `shita`, which does nothing
    // from 24, and 24 for the others.
    int laneBefore;
    int speed, left, top;
};

TEST_F(ControlsTest, TheKeyMapReachesEachOperationByVirtualKeyCodeAndNoOtherKeyActs) {
    // Most keys change one value of the start (30, 76, 24), so a key wired to a wrong operation
    // shows in another field.
    const std::map<int, Effect> mapped = {
        {13, {24, 35, 76, 24}},   // Enter: up
        {16, {24, 25, 76, 24}},   // Shift: down
        {32, {24, 25, 76, 24}},   // Space: down
        {37, {24, 30, 46, 24}},   // left arrow: hidari
        {38, {24, 30, 76, 0}},    // up arrow: ue
        {39, {24, 30, 106, 24}},  // right arrow: migi
        {40, {0, 30, 76, 24}},    // down arrow: shita
        {98, {0, 30, 76, 24}},    // keypad 2: shita
        {100, {24, 30, 46, 24}},  // keypad 4: hidari
        {102, {24, 30, 106, 24}}, // keypad 6: migi
        {104, {24, 30, 76, 0}},   // keypad 8: ue
    };
    // Goes well past the mapped codes, the highest of which is 104, so that a stray match anywhere
    // in the range is found.
    for (int key = 0; key < 512; ++key) {
        SCOPED_TRACE(key);
        const auto row = mapped.find(key);
        // An unmapped key is tried in both lanes and must leave everything alone.
        for (const int lane : {0, 24}) {
            // A mapped key has one expected result, which holds for its own starting lane only.
            // From lane 24, key 40 would look as if it did nothing.
            if (row != mapped.end() && lane != row->second.laneBefore)
                continue;
            form.ride.speed = 30;
            // A marker no operation writes: if it is still there after the key, the speed read-out
            // was not touched.
            form.Label1.Caption = "before";
            form.Image6.Left = 76;
            form.Image6.Top = lane;
            form.FormKeyDown(key);
            const Effect expected = row != mapped.end() ? row->second : Effect{lane, 30, 76, lane};
            EXPECT_EQ(form.ride.speed, expected.speed);
            EXPECT_EQ(form.Image6.Left, expected.left);
            EXPECT_EQ(form.Image6.Top, expected.top);
            const bool speedKey = key == 13 || key == 16 || key == 32;
            // Tests both directions: the three speed keys must rewrite the read-out, and every
            // other key must leave the marker.
            EXPECT_EQ(form.Label1.Caption == "before", !speedKey);
        }
    }
}

TEST_F(ControlsTest, ThePadsAndButtonsCallTheirOperations) {
    struct Case {
        const char* caption;
        // A pointer to the handler, so that each row calls the real click method of its control.
        void (TForm1::*click)();
        Effect effect;
    };
    const Case cases[] = {
        {"加速", &TForm1::Panel1Click, {24, 35, 76, 24}},
        {"減速", &TForm1::Panel2Click, {24, 25, 76, 24}},
        {"↑", &TForm1::Button1Click, {24, 30, 76, 0}},
        {"←", &TForm1::Button2Click, {24, 30, 46, 24}},
        {"→", &TForm1::Button3Click, {24, 30, 106, 24}},
        {"↓", &TForm1::Button4Click, {0, 30, 76, 24}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        form.ride.speed = 30;
        form.Image6.Left = 76;
        // `shita` starts from lane 0 and the others from 24, so each click that changes the lane
        // has somewhere to go.
        form.Image6.Top = c.effect.laneBefore;
        (form.*c.click)();
        EXPECT_EQ(form.ride.speed, c.effect.speed);
        EXPECT_EQ(form.Image6.Left, c.effect.left);
        EXPECT_EQ(form.Image6.Top, c.effect.top);
    }
}

} // namespace
