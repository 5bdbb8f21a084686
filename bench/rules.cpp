// How fast the ride rules run on the virtual clock: drive ticks and clock ticks per second, and a
// whole ride to the farthest destination. Prints figures; it checks nothing.
#include "Unit1/TForm1.h"
#include "platform/scripted/VirtualScheduler.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Surroundings that only count, so that the figures are the rules' own and not a recorder's.
struct QuietWorld : MessageBoxService,
                    ErrorBoxService,
                    Beeper,
                    RandomSource,
                    TimeOfDay,
                    TuneDevice,
                    WindowHost {
    void show(const std::string&) override { ++messages; }
    void waitWithoutInput(int) override {}
    void showError(const std::string&) override { ++errors; }
    void beep() override {}
    void reseed(std::uint32_t) override {}
    // Only the upper-lane cat ever comes on, and the rider keeps to the lower lane: the cat moves
    // on every drive tick and the ride never crashes.
    int draw(int bound) override { return static_cast<int>(++draws % 2) % bound; }
    std::uint32_t millisecondsSinceMidnight() override { return draws; }
    void play() override {}
    void stop() override {}
    void seekToStart() override {}
    void close() override {}

    Services services() {
        return Services{scheduler, *this, *this, *this, *this, *this, *this, *this};
    }

    VirtualScheduler scheduler;
    int messages = 0;
    int errors = 0;
    std::uint32_t draws = 0;
};

// A form at rest on the farthest destination, with best times that no ride beats, not even one of
// 0 seconds, so that an arrival never writes a file.
struct Bench {
    QuietWorld world;
    TForm1 form{world.services(), DesignPictures{}};

    Bench() {
        form.Memo1.setText("-1\r\n-1\r\n-1\r\n-1\r\n");
        form.N6Click();
    }
    void accelerateToTop() {
        for (int i = 0; i < 12; ++i)
            form.up();
    }
    // Fires ticks until the arrival's message; returns how many.
    int rideToArrival() {
        const int before = world.messages;
        int ticks = 0;
        while (world.messages == before && world.scheduler.fireNext())
            ++ticks;
        return ticks;
    }
};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Median over rounds of the time one call of work takes, in microseconds.
double medianMicroseconds(int rounds, const std::function<void()>& work) {
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        const auto start = Clock::now();
        work();
        times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    return median(times);
}

} // namespace

int main() {
    Bench bench;
    constexpr int kRounds = 301;

    // A whole ride to 月 at 60 km/h, both timers running: 1001 drive ticks and the clock ticks of
    // its 150 virtual seconds.
    int rideTicks = 0;
    const double rideUs = medianMicroseconds(kRounds, [&] {
        bench.form.N6Click();
        bench.accelerateToTop();
        rideTicks = bench.rideToArrival();
    });

    // Drive ticks alone: the same ride with the clock stopped.
    const double driveRideUs = medianMicroseconds(kRounds, [&] {
        bench.form.N6Click();
        bench.accelerateToTop();
        bench.form.Timer2.setEnabled(false);
        bench.rideToArrival();
    });

    // Clock ticks alone: a halted ride, where only the clock runs.
    constexpr int kClockTicks = 1000;
    bench.form.N6Click();
    bench.form.up();
    bench.form.down();
    const double clockUs = medianMicroseconds(kRounds, [&] {
        for (int i = 0; i < kClockTicks; ++i)
            bench.world.scheduler.fireNext();
    });

    const int driveTicks = 1001;
    std::printf("rules.ride_to_moon_us %.1f\n", rideUs);
    std::printf("rules.ride_to_moon_ticks %d\n", rideTicks);
    std::printf("rules.drive_ticks_per_s %.0f\n", driveTicks / (driveRideUs * 1e-6));
    std::printf("rules.clock_ticks_per_s %.0f\n", kClockTicks / (clockUs * 1e-6));
    std::printf("rules.errors %d\n", bench.world.errors);
    return 0;
}
