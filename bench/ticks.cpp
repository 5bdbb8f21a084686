// How closely the ride's ticks keep the intervals the rules set, on the toolkit's own scheduler in
// real time: the game as the program builds it, with its tune, riding at 60 km/h, with scripted
// draws and boxes, its drive and clock ticks timestamped as the scheduler calls their handlers.
// Run in a folder holding piko.mid, with a display and a sound server. Prints figures; it checks
// nothing.
#include "game/Game.h"
#include "platform/scripted/ScriptedServices.h"
#include "sound/tune/GameTuneOptions.h"
#include "tests/support/RecordedBoxes.h"
#include "window/QtPictures.h"
#include "window/QtScheduler.h"
#include "window/WindowSystems.h"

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
constexpr double kReportedMs = 2.0;

// The gaps between ticks of one kind, each against the interval in force since the one before.
class TickLog {
public:
    explicit TickLog(const char* kind) : m_kind(kind) {}

    // dispatched: when the scheduler called the handler; done: when the handler had finished.
    void tick(Clock::time_point dispatched, Clock::time_point done, int nextIntervalMs) {
        m_longestHandlerMs = std::max(m_longestHandlerMs, milliseconds(done - dispatched));
        if (m_expectedMs > 0) {
            const double gapMs = milliseconds(dispatched - m_last);
            const double errorMs = gapMs - m_expectedMs;
            m_errorsMs.push_back(std::abs(errorMs));
            // The late and early ones go to the log, to be matched with what else ran then.
            if (std::abs(errorMs) > kReportedMs)
                std::fprintf(stderr, "bench_ticks: %s tick at %.3f s came %+.1f ms off\n", m_kind,
                             std::chrono::duration<double>(dispatched - m_start).count(), errorMs);
        }
        m_last = dispatched;
        m_expectedMs = nextIntervalMs;
    }
    void print() const {
        std::vector<double> sorted = m_errorsMs;
        std::sort(sorted.begin(), sorted.end());
        std::printf("ticks.%s_count %zu\n", m_kind, sorted.size());
        if (sorted.empty())
            return;
        std::printf("ticks.%s_median_ms %.3f\n", m_kind, sorted[sorted.size() / 2]);
        std::printf("ticks.%s_worst_ms %.3f\n", m_kind, sorted.back());
        std::printf("ticks.%s_over_5ms %td\n", m_kind,
                    sorted.end() - std::upper_bound(sorted.begin(), sorted.end(), 5.0));
        std::printf("ticks.%s_longest_handler_ms %.3f\n", m_kind, m_longestHandlerMs);
    }

private:
    static double milliseconds(Clock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count();
    }

    const char* m_kind;
    Clock::time_point m_start = Clock::now();
    double m_longestHandlerMs = 0;
    std::vector<double> m_errorsMs;
    Clock::time_point m_last{};
    int m_expectedMs = 0;
};

// The program's scheduler, noting when it calls a handler: the tick's moment, before the handler's
// own work and the repaint after it; and once the handler and the window's update after it are
// done, running `afterTick`.
class StampingScheduler : public Scheduler {
public:
    SlotId add(std::function<void()> onTimeout) override {
        return m_inner.add([this, onTimeout = std::move(onTimeout)] {
            lastDispatch = Clock::now();
            onTimeout();
            if (afterTick)
                afterTick();
        });
    }
    void start(SlotId slot, int intervalMs) override { m_inner.start(slot, intervalMs); }
    void stop(SlotId slot) override { m_inner.stop(slot); }
    void remove(SlotId slot) override { m_inner.remove(slot); }

    Clock::time_point lastDispatch{};
    std::function<void()> afterTick;

private:
    QtScheduler m_inner;
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    std::unique_ptr<FluidTune> tune;
    try {
        tune = std::make_unique<FluidTune>(
            kTuneName, gameTuneOptions(gameFilesIn(PIKO_BINARY_DIR, PIKO_BINARY_DIR)));
    } catch (const TuneOpenError& error) {
        std::fprintf(stderr, "bench_ticks: the tune did not open: %s\n", error.what());
        return 1;
    }
    StampingScheduler scheduler;
    ScriptedWorld world;
    // Only the upper-lane cat comes on, and the rider keeps to the lower lane: no crash stops the
    // ride.
    world.random.draws.assign(kTicksWanted * 2, 0);
    RecordedBoxes boxes(world.messages, world.errors);
    // No crash comes, and none would rumble.
    Game game(GameWorld{scheduler, boxes, world.beeper, [] { return false; }, world.random,
                        world.clock, *tune, windowSystem().keyRepeat()},
              loadDesignPictures());
    TForm1& form = game.form;

    // Started as the program starts it, then off to the moon at full speed.
    game.start();
    form.handle([&form] { form.N6Click(); });
    for (int i = 0; i < 12; ++i)
        form.handle([&form] { form.up(); });

    TickLog drive("drive"), clock("clock");
    std::int32_t remaining = form.ride.remaining, elapsed = form.ride.elapsed;
    scheduler.afterTick = [&] {
        const auto now = Clock::now();
        if (form.ride.remaining != remaining)
            drive.tick(scheduler.lastDispatch, now, form.Timer1.Interval());
        if (form.ride.elapsed != elapsed)
            clock.tick(scheduler.lastDispatch, now, form.Timer2.Interval());
        // Keeps the ride far from its arrival, which would stop both timers.
        if (form.ride.remaining < 1000)
            form.ride.remaining = 10000;
        remaining = form.ride.remaining;
        elapsed = form.ride.elapsed;
    };
    QTimer::singleShot(kRideMs, &app, &QCoreApplication::quit);
    QApplication::exec();

    drive.print();
    clock.print();
    std::printf("ticks.messages %zu\n", world.messages.shown.size());
    return 0;
}
