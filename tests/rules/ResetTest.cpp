// The reset: what it clears, what it keeps, and what it writes.
#include "tests/rules/RideFixture.h"

namespace {

using ResetTest = RideTest;

// Gives the fields, sprites and timers values that differ from a fresh start, then resets once.
// What should be cleared and what should be kept can both be told apart from values that were
// never touched.
TEST_F(ResetTest, AResetInTheMiddleOfARidePutsEveryFieldSpriteReadOutAndCaptionBack) {
    form.N6Click(); // 月
    // Three lines for four destinations: the third holds two bytes that must be decoded for its
    // caption, and the fourth is missing.
    form.Memo1.setText("12\r\n345\r\n\x82\xa0\r\n");
    // Starts both timers, so that finding them stopped later is the work of the reset.
    accelerateTo(45);
    form.Timer1.setInterval(150);
    // The values are given by position, in the order in which RideState declares its fields; a
    // field moved or inserted there would shift them. None is 0, so a field the reset forgot would
    // show. The destination 3 matches the menu command above.
    form.ride = RideState{45, 77, 5, 6, 1, 1, 9, 1, 1234, 3, 12};
    form.Image6.Left = 106;
    form.Image6.Top = 0;
    form.Image9.Left = 40;
    form.Image9.Top = 50;
    form.Image9.Picture = pictures.catB;
    form.Image10.Left = -5;
    form.Image10.Picture = pictures.catA;
    form.Image11.Left = 100;
    form.Image1.Left = -120;
    form.Image3.Left = 130;
    form.Image4.Left = 7;
    form.Image5.Left = 201;
    // Choosing the destination has already reset the form once, so its "stop" and "seek" must not
    // be counted here.
    world.tune.calls.clear();

    form.shoki();

    const RideState& r = form.ride;
    EXPECT_EQ(r.speed, 0);
    EXPECT_EQ(r.elapsed, 0);
    EXPECT_EQ(r.cat1Step, 0);
    EXPECT_EQ(r.cat2Step, 0);
    EXPECT_EQ(r.cat1Active, 0);
    EXPECT_EQ(r.cat2Active, 0);
    EXPECT_EQ(r.roll, 9) << "the last draw is kept";
    EXPECT_EQ(r.patrolActive, 0);
    EXPECT_EQ(r.remaining, 10000) << "the distance of the destination kept";
    EXPECT_EQ(r.destination, 3);
    EXPECT_EQ(r.musicTicks, 0);

    EXPECT_EQ(world.tune.calls, (std::vector<std::string>{"stop", "seek"}));
    EXPECT_FALSE(form.Timer1.Enabled());
    EXPECT_FALSE(form.Timer2.Enabled());
    // The interval set by the last ride outlives the reset and will time the first tick of the
    // next one.
    EXPECT_EQ(form.Timer1.Interval(), 150);
    EXPECT_EQ(form.Timer2.Interval(), 1000);

    EXPECT_EQ(form.Image6.Left, 16);
    EXPECT_EQ(form.Image6.Top, 24);
    EXPECT_EQ(form.Image9.Left, 270);
    EXPECT_EQ(form.Image10.Left, 270);
    EXPECT_EQ(form.Image11.Left, 270);
    EXPECT_EQ(form.Image9.Top, 50) << "obstacles keep their lanes";
    EXPECT_EQ(form.Image10.Top, 80);
    EXPECT_EQ(form.Image11.Top, 48);
    EXPECT_EQ(form.Image9.Picture, pictures.catB) << "and their last frames";
    EXPECT_EQ(form.Image10.Picture, pictures.catA);
    EXPECT_EQ(form.Image1.Left, -120) << "the road and the trees stay where they are";
    EXPECT_EQ(form.Image3.Left, 130);
    EXPECT_EQ(form.Image4.Left, 7);
    EXPECT_EQ(form.Image5.Left, 201);

    EXPECT_EQ(form.Label3.Caption, "残り10000");
    EXPECT_EQ(form.Label2.Caption, "TIME 0秒");
    EXPECT_EQ(form.Label1.Caption, "時速0キロ");
    EXPECT_EQ(form.s2.Caption, "東京 記録12秒");
    EXPECT_EQ(form.s3.Caption, "アメリカ 記録345秒");
    EXPECT_EQ(form.N5.Caption, "南極 記録あ秒") << "the line's bytes decoded for the screen";
    EXPECT_EQ(form.N6.Caption, "月 記録秒") << "a missing line gives an empty number";
    EXPECT_TRUE(form.N6.Checked) << "the reset leaves the menu's check marks alone";
}

// A text for the best-times memo and the four captions the reset should make of it.
struct CaptionCase {
    const char* bestTimes;
    const char* tokyo;
    const char* america;
    const char* antarctica;
    const char* moon;
};

// Lines go into the captions as text, without being read as numbers, so "abc", "$1F" and the
// leading space of " 7" survive. An empty or missing line leaves nothing between the prefix and
// "秒", and a fifth line such as "9" is not used.
TEST_F(ResetTest, TheDestinationCaptionsShowTheBestTimeLinesAsTheyStand) {
    const CaptionCase cases[] = {
        {"0\r\n0\r\n0\r\n0\r\n", "東京 記録0秒", "アメリカ 記録0秒", "南極 記録0秒", "月 記録0秒"},
        {"120\r\n300\r\n\r\n 7\r\n9\r\n", "東京 記録120秒", "アメリカ 記録300秒", "南極 記録秒",
         "月 記録 7秒"},
        {"abc\r\n$1F\r\n", "東京 記録abc秒", "アメリカ 記録$1F秒", "南極 記録秒", "月 記録秒"},
        {"", "東京 記録秒", "アメリカ 記録秒", "南極 記録秒", "月 記録秒"},
    };
    for (const CaptionCase& c : cases) {
        SCOPED_TRACE(c.bestTimes);
        // The reset builds the captions from the memo's present text, so setting the memo is
        // enough and the file need not change.
        form.Memo1.setText(c.bestTimes);
        form.shoki();
        EXPECT_EQ(form.s2.Caption, c.tokyo);
        EXPECT_EQ(form.s3.Caption, c.america);
        EXPECT_EQ(form.N5.Caption, c.antarctica);
        EXPECT_EQ(form.N6.Caption, c.moon);
    }
}

// No destination has been chosen, so the distance is America's 3000, although America is the
// second item in the menu.
TEST_F(ResetTest, StartUpShowsTheRiderWaitingWithTheFirstDestinationsDistance) {
    EXPECT_EQ(form.Label3.Caption, "残り3000");
    EXPECT_EQ(form.Label2.Caption, "TIME 0秒");
    EXPECT_EQ(form.Label1.Caption, "時速0キロ");
    EXPECT_EQ(form.s3.Caption, "アメリカ 記録0秒");
    EXPECT_FALSE(form.Timer1.Enabled());
    EXPECT_FALSE(world.scheduler.fireNext()) << "nothing ticks before the first acceleration";
}

// Lets an odd 1234 ms pass first, which shows that the 500 ms are counted from the acceleration
// and not from the start of the program.
TEST_F(ResetTest, TheFirstDriveTickAfterStartUpComesAfterTheDesignInterval) {
    world.scheduler.advance(1234);
    form.up();
    world.scheduler.advance(1000);
    ASSERT_FALSE(driveTicks.empty());
    EXPECT_EQ(driveTicks.front(), 1234 + 500);
}

// The ride at 60 leaves 150 ms behind, and the reset keeps it. The new ride's first tick therefore
// comes 150 ms after its start, not 500; that tick then sets 1000 ms for speed 5, so the 200 ms
// played here hold exactly one tick.
TEST_F(ResetTest, TheFirstDriveTickAfterAResetComesAfterTheIntervalLastSet) {
    accelerateTo(60);
    world.scheduler.advance(500); // the first tick sets 150 ms
    form.Nnn1Click();
    const auto resetAt = world.scheduler.now();
    // driveTicks refers to the scheduler's own record, so clearing it forgets the tick of the
    // first ride.
    driveTicks.clear();
    form.up();
    world.scheduler.advance(200);
    EXPECT_EQ(driveTicks, (std::vector<std::int64_t>{resetAt + 150}));
}

// The tune starts within the first second of a ride. The log is cleared once and then grows, so
// the last comparison shows one "play" following the rewind, with no second stop.
TEST_F(ResetTest, AResetDuringARideStopsAndRewindsTheTuneWhichTheNextRideStartsAgain) {
    form.up();
    world.scheduler.advance(1000);
    ASSERT_EQ(world.tune.calls.back(), "play");
    world.tune.calls.clear();
    form.Nnn1Click();
    EXPECT_EQ(world.tune.calls, (std::vector<std::string>{"stop", "seek"}));
    form.up();
    world.scheduler.advance(1000);
    EXPECT_EQ(world.tune.calls, (std::vector<std::string>{"stop", "seek", "play"}));
}

} // namespace
