// The drive tick: all motion of the game, the crashes and the arrival. Every tick covers the same
// 10 units of distance; speed only shortens the interval between ticks.
#include "Unit1/TForm1.h"

#include "Unit1/ride/RoadLayout.h"

#include <optional>
#include <string>

namespace {

constexpr int kDistancePerTick = 10;
constexpr int kStripStep = 10;
constexpr int kStripWidth = 250;
constexpr int kTreeStep = 2;
constexpr int kTreeGoneBelow = -10;
constexpr int kRiderWidth = 49; // the rider's right edge is Image6.Left + 49

constexpr int kUpperCatStep = 4;
constexpr int kLowerCatStep = 12;
constexpr int kPatrolStep = 10;
// The allowances stand for the obstacles' widths: a cat is 33 pixels wide, the police car 105.
constexpr int kCatAllowance = 30;
constexpr int kPatrolAllowance = 100;
constexpr int kCatGoneBelow = -20;
constexpr int kPatrolGoneBelow = -110;
constexpr int kSpeedLimit = 30;

constexpr const char* kCatMessage = "ネコをひいちゃいました。注意不足です。";
constexpr const char* kAccidentMessage = "交通事故に会いました。ちゃんと左車線を走りましょう。";
constexpr const char* kSpeedingMessage = "スピード違反です。３０キロ以内で走りましょう。";

// The drive timer's interval for a speed; other speeds keep the interval as it is.
std::optional<int> driveInterval(int speed) {
    if (speed >= 5 && speed <= 15)
        return 1000;
    if (speed >= 16 && speed <= 25)
        return 750;
    if (speed >= 26 && speed <= 35)
        return 500;
    if (speed >= 36 && speed <= 45)
        return 300;
    if (speed >= 46 && speed <= 60)
        return 150;
    return std::nullopt;
}

void scrollStrip(TImage& strip) {
    strip.Left -= kStripStep;
    // The two strips start 250 apart and move in tens, so one meets -250 exactly.
    if (strip.Left == -kStripWidth)
        strip.Left = kStripWidth;
}

void scrollTree(TImage& tree) {
    tree.Left -= kTreeStep;
    if (tree.Left < kTreeGoneBelow)
        tree.Left = kParkedLeft;
}

void parkIfGone(TImage& obstacle, std::int32_t& active, int goneBelow) {
    if (obstacle.Left < goneBelow) {
        active = 0;
        obstacle.Left = kParkedLeft;
    }
}

} // namespace

void TForm1::Timer1Timer() {
    if (const auto interval = driveInterval(ride.speed))
        Timer1.setInterval(*interval);
    if (ride.speed > 0) {
        advanceRoad();
        parkObstaclesOffRoad();
    }
    if (ride.cat1Active == 1)
        moveCat(Image9, ride.cat1Step, kUpperCatStep, kUpperLane);
    if (ride.cat2Active == 1)
        moveCat(Image10, ride.cat2Step, kLowerCatStep, kLowerLane);
    if (ride.patrolActive == 1)
        movePatrol();
    writeRemaining();
    // Arrival once the distance is below 0: a ride at 0 goes on for one more tick.
    if (ride.remaining >= 0)
        return;
    arrive();
}

void TForm1::advanceRoad() {
    ride.remaining -= kDistancePerTick;
    scrollStrip(Image1);
    scrollStrip(Image3);
    scrollTree(Image4);
    scrollTree(Image5);
}

void TForm1::parkObstaclesOffRoad() {
    parkIfGone(Image9, ride.cat1Active, kCatGoneBelow);
    parkIfGone(Image10, ride.cat2Active, kCatGoneBelow);
    parkIfGone(Image11, ride.patrolActive, kPatrolGoneBelow);
}

bool TForm1::overlapsRider(const TImage& obstacle, int allowance) const {
    return Image6.Left - allowance <= obstacle.Left && obstacle.Left <= Image6.Left + kRiderWidth;
}

void TForm1::moveCat(TImage& cat, std::int32_t& step, int pixels, int laneTop) {
    cat.Left -= pixels;
    if (overlapsRider(cat, kCatAllowance) && Image6.Top == laneTop)
        crash(kCatMessage);
    // After a crash this goes on on the reset state, as the rest of the tick does.
    cat.Picture = (step % 2 == 0 ? Image7 : Image8).Picture;
    step += 1;
}

void TForm1::movePatrol() {
    Image11.Left -= kPatrolStep;
    if (overlapsRider(Image11, kPatrolAllowance)) {
        if (Image6.Top == kLowerLane)
            crash(kAccidentMessage);
        // An accident has reset the speed to 0, so one tick never shows both messages.
        if (ride.speed > kSpeedLimit)
            crash(kSpeedingMessage);
    }
}

void TForm1::crash(const std::string& message) {
    m_services.beeper.beep();
    // Both timers stop before the box opens, so no tick runs while it is shown.
    Timer1.setEnabled(false);
    Timer2.setEnabled(false);
    m_services.messages.show(message);
    shoki();
}

void TForm1::arrive() {
    Timer1.setEnabled(false);
    Timer2.setEnabled(false);
    // The record is decided and on disk before the first box opens: a session that ends while
    // either box is open (logout, shutdown) keeps it. The boxes keep their order.
    const BestTimeOutcome record = saveBestTime(ride.destination, ride.elapsed);
    m_services.messages.show("目的地に着きました。所要時間は" + std::to_string(ride.elapsed) +
                             "秒です。おめでとう。もっと短時間で行くことを目指しましょう。");
    // A best-time line that fails to convert or save ends the handler here, after its boxes: the
    // ride stays as it was, both timers stopped, until the player resets.
    announceBestTime(record);
    shoki();
}
