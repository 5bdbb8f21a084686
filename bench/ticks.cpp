// How closely the ride's ticks keep the intervals the rules set, on the toolkit's own scheduler in
// real time: the game's window and tune riding at 60 km/h, with scripted draws and boxes, its
// drive and clock ticks timestamped as they are handled. Run in a folder holding piko.mid, with a
// display and a sound server. Prints figures; it checks nothing.
#include "Unit1/TForm1.h"
#include "platform/fluid/FluidTune.h"
#include "platform/qt/FormWindow.h"
#include "platform/qt/QtPictures.h"
#include "platform/qt/QtScheduler.h"
#include "platform/scripted/ScriptedServices.h"

#include <QApplication>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kTicksWanted = 200;
// Long enough for the clock's ticks; the drive ticks come almost seven times as often.
constexpr int kRideMs = (kTicksWanted + 3) * 1000;

// The gaps between ticks of one kind, each against the interval in force since the one before.
class TickLog {
public:
    void tick(Clock::time_point now, int nextIntervalMs) {
        if (m_expectedMs > 0) {
            const double gapMs = std::chrono::duration<double, std::milli>(now - m_last).count();
            m_errorsMs.push_back(std::abs(gapMs - m_expectedMs));
        }
        m_last = now;
        m_expectedMs = nextIntervalMs;
    }
    void print(const char* kind) const {
        std::vector<double> sorted = m_errorsMs;
        std::sort(sorted.begin(), sorted.end());
        std::printf("ticks.%s_count %zu\n", kind, sorted.size());
        if (sorted.empty())
            return;
        std::printf("ticks.%s_median_ms %.3f\n", kind, sorted[sorted.size() / 2]);
        std::printf("ticks.%s_worst_ms %.3f\n", kind, sorted.back());
        std::printf("ticks.%s_over_5ms %td\n", kind,
                    sorted.end() - std::upper_bound(sorted.begin(), sorted.end(), 5.0));
    }

private:
    std::vector<double> m_errorsMs;
    Clock::time_point m_last{};
    int m_expectedMs = 0;
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    std::unique_ptr<FluidTune> tune;
    try {
        tune = std::make_unique<FluidTune>("piko.mid");
    } catch (const TuneOpenError& error) {
        std::fprintf(stderr, "bench_ticks: the tune did not open: %s\n", error.what());
        return 1;
    }
    QtScheduler scheduler;
    ScriptedWorld world;
    // Only the upper-lane cat comes on, and the rider keeps to the lower lane: no crash stops the
    // ride.
    world.random.draws.assign(kTicksWanted * 2, 0);
    TForm1 form(Services{scheduler, world.messages, world.errors, world.beeper, world.random,
                         world.clock, *tune, world.window},
                loadDesignPictures());
    FormWindow window(form);

    form.handle([&form] { form.N6Click(); });
    for (int i = 0; i < 12; ++i)
        form.handle([&form] { form.up(); });

    TickLog drive, clock;
    std::int32_t remaining = form.ride.remaining, elapsed = form.ride.elapsed;
    form.afterEvent = [&] {
        const auto now = Clock::now();
        if (form.ride.remaining != remaining)
            drive.tick(now, form.Timer1.Interval());
        if (form.ride.elapsed != elapsed)
            clock.tick(now, form.Timer2.Interval());
        // Keeps the ride far from its arrival, which would stop both timers.
        if (form.ride.remaining < 1000)
            form.ride.remaining = 10000;
        remaining = form.ride.remaining;
        elapsed = form.ride.elapsed;
        window.showLatest();
    };
    window.showLatest();
    window.show();
    QTimer::singleShot(kRideMs, &app, &QCoreApplication::quit);
    QApplication::exec();

    drive.print("drive");
    clock.print("clock");
    std::printf("ticks.messages %zu\n", world.messages.shown.size());
    return 0;
}
