// Many rides of random play in virtual time, with the ride's invariants checked after every event.
#include "tests/rules/RideFixture.h"

#include "Unit1/ride/Destinations.h"
#include "Unit1/ride/RoadLayout.h"

#include <algorithm>
#include <cstdio>
#include <random>

namespace {

// Drives the form with random keys, clicks, menu commands and stretches of virtual time, and
// compares its state with a small model kept alongside. Hooks around the timer ticks and message
// boxes count drive ticks, crashes and arrivals, and the test's loop adds the player's acts. Both
// routes end in check(), which asks violation() for a broken rule and leaves the first one in a
// string that stops the loop. The model holds only if endRide() runs at each reset before the next
// check.
class SoakTest : public RideTest {
protected:
    SoakTest() {
        // The flag is cleared before a drive tick only, so a message opened by an earlier event
        // cannot make this tick look like a reset.
        timers.beforeTick = [this](std::size_t timer) {
            if (timer == WatchedScheduler::kTimer1)
                resetInEvent = false;
        };
        timers.afterTick = [this](std::size_t timer) {
            if (timer == WatchedScheduler::kTimer2) {
                check("clock tick");
                return;
            }
            // A crash or an arrival resets inside the tick, after the tick's own distance.
            if (resetInEvent)
                endRide();
            else
                ++driveTicksSinceReset;
            // The count is brought up to date before this check, because violation() works out the
            // remaining distance from it.
            check("drive tick");
        };
        // A new best message counts as neither arrival nor crash, so a ride that shows it beside
        // its arrival message is still one arrival.
        world.messages.whileOpen = [this](const std::string& text) {
            resetInEvent = true;
            if (text.starts_with("目的地に着きました"))
                ++arrivals;
            else if (text != kNewBestMessage)
                ++crashes;
            if (form.Timer1.Enabled() || form.Timer2.Enabled())
                fail("a timer runs while \"" + text + "\" is open");
        };
    }

    void endRide() {
        ++rides;
        driveTicksSinceReset = 0;
    }
    // Later failures are dropped, since they may only follow from the first.
    void fail(const std::string& what) {
        if (failure.empty())
            failure = what + " after " + std::to_string(rides) + " rides";
    }
    void check(const char* event) {
        const std::string broken = violation();
        if (!broken.empty())
            fail(broken + " (" + event + ")");
    }

    std::string violation() const {
        const RideState& r = form.ride;
        // Speeds go in steps of 5: 0, 35 and 60 pass, while 37 and 65 are reported.
        if (r.speed < 0 || r.speed > 60 || r.speed % 5 != 0)
            return "speed " + std::to_string(r.speed);
        if (form.Image6.Top != kUpperLane && form.Image6.Top != kLowerLane)
            return "lane " + std::to_string(form.Image6.Top);
        if (std::find(kColumns.begin(), kColumns.end(), form.Image6.Left) == kColumns.end())
            return "column " + std::to_string(form.Image6.Left);
        if (r.musicTicks < 0 || r.musicTicks > 36)
            return "musicTicks " + std::to_string(r.musicTicks);
        // Both cats may be on the road together; only the police car excludes them.
        if (r.patrolActive == 1 && (r.cat1Active == 1 || r.cat2Active == 1))
            return "the police car on the road with a cat";
        const std::pair<int, int> obstacles[] = {{r.cat1Active, form.Image9.Left},
                                                 {r.cat2Active, form.Image10.Left},
                                                 {r.patrolActive, form.Image11.Left}};
        for (const auto& [active, left] : obstacles) {
            if (active != 0 && active != 1)
                return "an obstacle flag of " + std::to_string(active);
            // This holds one way only: an inactive obstacle must be parked, but an active one may
            // be at any position.
            if (active == 0 && left != kParkedLeft)
                return "an obstacle off the road at " + std::to_string(left);
        }
        // With a distance of 1000, three drive ticks after a reset must leave 970. A destination
        // outside the table makes at() throw instead of reading past its end.
        const int distance = kDestinations.at(static_cast<std::size_t>(r.destination)).distance;
        if (r.remaining != distance - 10 * driveTicksSinceReset)
            return "remaining " + std::to_string(r.remaining) + " after " +
                   std::to_string(driveTicksSinceReset) + " drive ticks";
        if (form.Label3.Caption != "残り" + std::to_string(r.remaining) ||
            form.Label2.Caption != "TIME " + std::to_string(r.elapsed) + "秒" ||
            form.Label1.Caption != "時速" + std::to_string(r.speed) + "キロ")
            return "a read-out that does not match its field";
        if (!world.errors.shown.empty())
            return "the error box: " + world.errors.shown.front();
        return {};
    }

    // A careful player looks at the road and keys away from what comes: out of a cat's lane,
    // and into the upper lane at 30 at most while the police car is on the road.
    void dodge() {
        const RideState& r = form.ride;
        const auto key = [this](int code) { form.handle([&] { form.FormKeyDown(code); }); };
        if (r.patrolActive == 1) {
            key(38);
            // The loop ends only because key 32 lowers the speed; the test's event limit cannot
            // break into it, as it counts whole calls of play().
            while (form.ride.speed > 30)
                key(32);
        } else if (r.cat1Active == 1 &&
                   (r.cat2Active == 0 || form.Image9.Left > form.Image10.Left)) {
            // With both cats out, the one further right in Left decides: cat 1 at 300 and cat 2 at
            // 200 gives key 40, and a tie falls to the next branch.
            key(40);
        } else if (r.cat2Active == 1) {
            key(38);
        } else {
            key(13);
        }
    }

    // One random act of the player, through the same boundary as the window's events.
    void play(std::mt19937& random) {
        static constexpr int kKeys[] = {13, 16, 32, 37, 38, 39, 40, 98, 100, 102, 104};
        void (TForm1::*const clicks[])() = {&TForm1::Panel1Click,  &TForm1::Panel2Click,
                                            &TForm1::Button1Click, &TForm1::Button2Click,
                                            &TForm1::Button3Click, &TForm1::Button4Click};
        void (TForm1::*const destinations[])() = {&TForm1::s2Click, &TForm1::s3Click,
                                                  &TForm1::N5Click, &TForm1::N6Click};
        // Gives 0 to n - 1. The generator's output is fixed by the C++ standard, unlike that of
        // the library's distributions, so a seed replays the same acts everywhere.
        const auto pick = [&](int n) {
            return static_cast<int>(random() % static_cast<unsigned>(n));
        };
        const int choice = pick(100);
        if (steady) {
            if (choice < 50)
                world.scheduler.advance(1 + pick(1500));
            else
                dodge();
            return;
        }
        if (choice < 40) {
            world.scheduler.advance(1 + pick(1500));
        } else if (choice < 55) {
            form.handle([&] { form.FormKeyDown(13); });
        } else if (choice < 75) {
            form.handle([&] { form.FormKeyDown(kKeys[pick(std::size(kKeys))]); });
        } else if (choice < 90) {
            form.handle([&] { (form.*clicks[pick(std::size(clicks))])(); });
        } else if (choice < 94) {
            // Codes from the whole range 0 to 255 also try keys outside the list above.
            form.handle([&] { form.FormKeyDown(pick(256)); });
        } else if (choice < 96) {
            form.handle([&] { (form.*destinations[pick(std::size(destinations))])(); });
            // The model is reset here by hand, because a menu command restarts the ride outside a
            // drive tick.
            endRide();
        } else if (choice < 98) {
            form.handle([&] { form.Nnn1Click(); });
            endRide();
        } else {
            // No ride ends here, so the check that follows expects the remaining distance
            // unchanged.
            form.handle([&] { pick(2) == 0 ? form.N3Click() : form.N4Click(); });
        }
    }

    // A steady ride is played carefully and sees no menu command, so that some rides last to
    // their arrival.
    bool steady = false;
    int rides = 0;
    int crashes = 0;
    int arrivals = 0;
    int driveTicksSinceReset = 0;
    bool resetInEvent = false;
    std::string failure;
};

TEST_F(SoakTest, AHundredThousandRandomRidesKeepEveryInvariantOfTheRide) {
    // A fixed seed makes a failure repeatable.
    std::mt19937 random(20240615);
    long events = 0;
    int ridesBefore = 0;
    long eventsInRide = 0;
    // A fault that kept rides from ending must fail the test, not hang it.
    while (rides < 100'000 && failure.empty() && events < 20'000'000) {
        // One act can advance 1500 ms and draw more than once before the next refill, so a reserve
        // of 16 is kept.
        if (world.random.draws.size() < 16) {
            for (int i = 0; i < 64; ++i)
                world.random.draws.push_back(static_cast<int>(random() % 15));
        }
        world.clock.value = random() % 86'400'000;
        // After a ride ends, the next has one chance in four of being steady; the first ride is
        // not.
        if (rides != ridesBefore) {
            steady = random() % 4 == 0;
            ridesBefore = rides;
            eventsInRide = 0;
        }
        // A steady ride this long turns to random play until it ends, so careful play cannot use
        // up the event limit.
        if (++eventsInRide > 10'000)
            steady = false;
        play(random);
        check("player input");
        ++events;
        // The recorders would otherwise grow with every ride.
        world.messages.shown.clear();
        world.tune.calls.clear();
        world.random.seeds.clear();
        world.random.bounds.clear();
    }
    std::printf("[   SOAK   ] %d rides soaked in %ld events: %d crashes, %d arrivals\n", rides,
                events, crashes, arrivals);
    RecordProperty("rides", rides);
    EXPECT_EQ(failure, "");
    // Fails when the event limit stopped the loop first: 20,000,000 events allow 200 a ride on
    // average.
    EXPECT_GE(rides, 100'000);
    // Random play that never crashed or arrived would prove little.
    EXPECT_GT(crashes, 1000);
    EXPECT_GT(arrivals, 10);
}

} // namespace
