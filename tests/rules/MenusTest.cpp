// The menu commands: reset, exit, destination and control mode, also during a ride.
#include "tests/rules/RideFixture.h"

namespace {

using MenusTest = RideTest;

// The order is that of the menu and the best-times file, not of the destination codes: Tokyo comes
// first here although its code is 1.
std::vector<bool> destinationChecks(const TForm1& form) {
    return {form.s2.Checked, form.s3.Checked, form.N5.Checked, form.N6.Checked};
}

// The ride must have something to lose, hence the three seconds at 40. Roll 0 brings on just the
// upper cat, which cannot touch a rider in the lower lane, so no crash resets the ride before the
// menu does.
TEST_F(MenusTest, ChoosingTheMoonDuringARideStartsAFreshRideThere) {
    drawAlways(0);
    accelerateTo(40);
    world.scheduler.advance(3000);
    // Guards the test itself: with no time on the clock, the later "TIME 0秒" would prove nothing.
    ASSERT_GT(form.ride.elapsed, 0);
    form.N6Click();
    EXPECT_FALSE(form.Timer1.Enabled());
    EXPECT_FALSE(form.Timer2.Enabled());
    EXPECT_EQ(form.ride.destination, 3);
    EXPECT_EQ(form.Label3.Caption, "残り10000");
    EXPECT_EQ(form.Label2.Caption, "TIME 0秒");
    EXPECT_EQ(form.Label1.Caption, "時速0キロ");
    EXPECT_EQ(destinationChecks(form), (std::vector<bool>{false, false, false, true}));
    // fireNext returns false when nothing is scheduled, so the new ride waits for an acceleration.
    EXPECT_FALSE(world.scheduler.fireNext());
}

// The codes run America 0, Tokyo 1, Antarctica 2, Moon 3, so the table does not follow the menu
// order. The last row chooses the Moon twice, which must still reset the ride and keep the mark.
TEST_F(MenusTest, EachDestinationCommandChecksOnlyItsItemAndResetsToItsDistance) {
    struct Case {
        const char* caption;
        void (TForm1::*click)();
        int code;
        const char* remaining;
        std::vector<bool> checks; // 東京, アメリカ, 南極, 月
    };
    const Case cases[] = {
        {"東京", &TForm1::s2Click, 1, "残り1500", {true, false, false, false}},
        {"南極", &TForm1::N5Click, 2, "残り5000", {false, false, true, false}},
        {"アメリカ", &TForm1::s3Click, 0, "残り3000", {false, true, false, false}},
        {"月", &TForm1::N6Click, 3, "残り10000", {false, false, false, true}},
        {"月 again", &TForm1::N6Click, 3, "残り10000", {false, false, false, true}},
    };
    drawAlways(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        // Every other item checked, as a broken previous command might have left them.
        form.s2.Checked = form.s3.Checked = form.N5.Checked = form.N6.Checked = true;
        form.up();
        // Two clock ticks run here, so elapsed is above zero before the command has to clear it.
        world.scheduler.advance(2000);
        (form.*c.click)();
        EXPECT_EQ(form.ride.destination, c.code);
        EXPECT_EQ(form.Label3.Caption, c.remaining);
        EXPECT_EQ(form.ride.elapsed, 0);
        EXPECT_FALSE(form.Timer2.Enabled());
        EXPECT_EQ(destinationChecks(form), c.checks);
    }
}

// Destination and control mode are both moved off their starting values first; otherwise a reset
// that restored the defaults would pass unnoticed.
TEST_F(MenusTest, ResetKeepsTheDestinationAndTheControlMode) {
    form.N5Click();
    form.N4Click();
    drawAlways(0);
    accelerateTo(20);
    world.scheduler.advance(4000);
    // Drops the calls made so far, so the comparison below sees those of the reset alone.
    world.tune.calls.clear();
    form.Nnn1Click();
    EXPECT_EQ(form.ride.destination, 2);
    EXPECT_EQ(form.Label3.Caption, "残り5000");
    EXPECT_EQ(form.ride.speed, 0);
    EXPECT_FALSE(form.Timer1.Enabled());
    EXPECT_FALSE(form.Timer2.Enabled());
    EXPECT_EQ(world.tune.calls, (std::vector<std::string>{"stop", "seek"}));
    EXPECT_EQ(destinationChecks(form), (std::vector<bool>{false, false, true, false}));
    EXPECT_TRUE(form.N4.Checked);
    EXPECT_FALSE(form.N3.Checked);
    EXPECT_FALSE(form.Panel3.Visible);
}

// Switches there and back in the middle of a ride. No virtual time passes, so a change in speed or
// timers could come from nothing but the menu commands.
TEST_F(MenusTest, TheControlModeSwitchesTheCheckMarksAndThePanelAndLeavesTheRideAlone) {
    EXPECT_TRUE(form.N3.Checked);
    EXPECT_FALSE(form.N4.Checked);
    EXPECT_TRUE(form.Panel3.Visible);
    accelerateTo(15);
    form.N4Click();
    EXPECT_TRUE(form.N4.Checked);
    EXPECT_FALSE(form.N3.Checked);
    EXPECT_FALSE(form.Panel3.Visible);
    form.N3Click();
    EXPECT_TRUE(form.N3.Checked);
    EXPECT_FALSE(form.N4.Checked);
    EXPECT_TRUE(form.Panel3.Visible);
    EXPECT_EQ(form.ride.speed, 15);
    EXPECT_TRUE(form.Timer1.Enabled());
    EXPECT_TRUE(form.Timer2.Enabled());
}

TEST_F(MenusTest, ExitClosesTheWindow) {
    // Checked beforehand so that the closed window below can be put down to the command.
    EXPECT_FALSE(world.window.closed);
    form.Exit1Click();
    EXPECT_TRUE(world.window.closed);
}

} // namespace
