// The clock tick: counts the ride time, keeps the tune looping and sends obstacles onto the road.
#include "Unit1/TForm1.h"

namespace {

// The tune plays for 36 ticks and rests for one, whatever its own length.
constexpr int kTuneCycleTicks = 37;
constexpr int kRollCount = 15;

} // namespace

void TForm1::Timer2Timer() {
    ride.elapsed += 1;
    loopTune();
    writeElapsed();
    m_services.random.reseed(m_services.clock.millisecondsSinceMidnight());
    ride.roll = m_services.random.draw(kRollCount);
    spawnObstacle();
}

void TForm1::loopTune() {
    if (ride.musicTicks == 0)
        m_services.tune.play();
    ride.musicTicks += 1;
    if (ride.musicTicks == kTuneCycleTicks) {
        m_services.tune.stop();
        m_services.tune.seekToStart();
        ride.musicTicks = 0;
    }
}

void TForm1::spawnObstacle() {
    // Each row sees the flags as the rows before left it; the police car never joins a cat.
    if (ride.roll >= 0 && ride.roll <= 1 && ride.patrolActive == 0 && ride.cat1Active == 0)
        ride.cat1Active = 1;
    if (ride.roll >= 2 && ride.roll <= 8 && ride.patrolActive == 0 && ride.cat2Active == 0)
        ride.cat2Active = 1;
    if (ride.roll >= 9 && ride.roll <= 14 && ride.cat1Active == 0 && ride.cat2Active == 0 &&
        ride.patrolActive == 0)
        ride.patrolActive = 1;
}
