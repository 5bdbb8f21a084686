// The clock tick reseeds the random source from the time of day every second and draws once, so
// the traffic only varies if neighbouring seeds give unrelated rolls.
#include "tests/rules/RideFixture.h"

#include "platform/SplitMixRandom.h"

#include <array>
#include <random>
#include <set>

namespace {

constexpr int kRolls = 15;
constexpr std::uint32_t kDay = 86'400'000;

// The chi-square statistic of counts against equal chances.
double chiSquare(const std::array<int, kRolls>& counts) {
    int total = 0;
    for (const int n : counts)
        total += n;
    const double expected = static_cast<double>(total) / kRolls;
    double sum = 0;
    for (const int n : counts)
        sum += (n - expected) * (n - expected) / expected;
    return sum;
}

int rollFor(std::uint32_t seed) {
    SplitMixRandom random;
    random.reseed(seed);
    return random.draw(kRolls);
}

TEST(RollAfterRoll, FollowsEveryRollWithEachOfTheFifteenAtEqualChance) {
    // Rides from many times of day, one seed a second, each second a few ms long or short as a
    // real timer's are; count which roll follows which.
    std::mt19937 times(7);
    std::uniform_int_distribution<std::uint32_t> startOfRide(0, kDay - 1);
    std::uniform_int_distribution<int> jitter(-3, 3);
    std::array<std::array<int, kRolls>, kRolls> next{};
    for (int ride = 0; ride < 1000; ++ride) {
        std::uint32_t seed = startOfRide(times);
        int previous = rollFor(seed);
        for (int tick = 0; tick < 40; ++tick) {
            seed = (seed + 1000 + static_cast<std::uint32_t>(kDay + jitter(times))) % kDay;
            const int roll = rollFor(seed);
            ++next[previous][roll];
            previous = roll;
        }
    }
    // 14 degrees of freedom: a fair source exceeds 42.58 once in 10,000 rows.
    for (int roll = 0; roll < kRolls; ++roll)
        EXPECT_LT(chiSquare(next[roll]), 42.58) << "after a roll of " << roll;
}

TEST(RollAfterRoll, StaysInsideEveryBound) {
    for (const int bound : {1, 2, 15, 1000, 2'147'483'647}) {
        SplitMixRandom random;
        int highest = 0;
        for (std::uint32_t seed = 0; seed < 20'000; ++seed) {
            random.reseed(seed * 4'294'967u);
            const int draw = random.draw(bound);
            ASSERT_GE(draw, 0) << "bound " << bound;
            ASSERT_LT(draw, bound) << "bound " << bound;
            highest = std::max(highest, draw);
        }
        EXPECT_GE(highest, bound - 1 - bound / 1000) << "the top of " << bound << " is reached";
    }
}

// What a ride met: one letter a clock tick for the obstacle it switched on ('-' for none), and
// the tick's roll.
struct Traffic {
    std::string spawns;
    std::string rolls;
};

// Rides in the upper lane at a steady 30 km/h: no obstacle can end one within 25 seconds (the
// upper-lane cat needs 26 to reach the rider, and the police car passes without a speeding
// crash), so every ride shows the whole 25 seconds of what came onto the road when.
class TrafficPatterns : public RideTest {
protected:
    Traffic rideFrom(std::uint32_t startOfRide) {
        Traffic met;
        const std::int64_t rideStart = world.scheduler.now();
        RideState before;
        timers.beforeTick = [&](std::size_t timer) {
            if (timer != WatchedScheduler::kTimer2)
                return;
            const auto sinceStart = static_cast<std::uint32_t>(world.scheduler.now() - rideStart);
            world.clock.value = (startOfRide + sinceStart) % kDay;
            before = form.ride;
        };
        timers.afterTick = [&](std::size_t timer) {
            if (timer != WatchedScheduler::kTimer2)
                return;
            met.spawns += spawned(before, form.ride);
            met.rolls += static_cast<char>('a' + form.ride.roll);
        };
        form.shoki();
        form.ue();
        accelerateTo(30);
        world.scheduler.advance(25'000);
        timers.beforeTick = nullptr;
        timers.afterTick = nullptr;
        return met;
    }

    static char spawned(const RideState& before, const RideState& after) {
        if (after.cat1Active > before.cat1Active)
            return 'u';
        if (after.cat2Active > before.cat2Active)
            return 'l';
        return after.patrolActive > before.patrolActive ? 'p' : '-';
    }
};

TEST_F(TrafficPatterns, RidesStartedAtDifferentTimesOfDayMeetHundredsOfDifferentPatterns) {
    std::mt19937 times(11);
    std::uniform_int_distribution<std::uint32_t> startOfRide(0, kDay - 1);
    constexpr std::size_t kRides = 5000;
    std::set<std::string> spawnPatterns, rollPatterns;
    for (std::size_t ride = 0; ride < kRides; ++ride) {
        const Traffic met = rideFrom(startOfRide(times));
        ASSERT_EQ(met.spawns.size(), 25u) << "ride " << ride << " did not last 25 seconds";
        ASSERT_TRUE(opened.empty()) << opened.front().text;
        spawnPatterns.insert(met.spawns);
        rollPatterns.insert(met.rolls);
    }
    std::cout << kRides << " rides: " << spawnPatterns.size() << " different spawn patterns, "
              << rollPatterns.size() << " different roll patterns\n";
    // A police car keeps the road to itself for 19 seconds, so even fair rolls repeat the few
    // patterns that begin with one: about 175 different ones here, where rolls that follow each
    // other by a fixed step give fewer than 20.
    EXPECT_GE(spawnPatterns.size(), 140u);
    // Fair rolls repeat a 25-second run only where two rides start on the same millisecond.
    EXPECT_GE(rollPatterns.size(), kRides * 99 / 100);
}

} // namespace
