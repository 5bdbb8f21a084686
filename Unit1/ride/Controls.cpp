// The player's six operations on speed, lane and column, and the keys and controls that reach
// them.
#include "Unit1/TForm1.h"

#include "Unit1/ride/RoadLayout.h"

#include <algorithm>

namespace {

constexpr int kSpeedStep = 5;
constexpr int kTopSpeed = 60;

} // namespace

void TForm1::up() {
    // Starting a running timer does not restart it, so pressing on never delays a tick.
    Timer1.setEnabled(true);
    Timer2.setEnabled(true);
    if (ride.speed < kTopSpeed)
        ride.speed += kSpeedStep;
    writeSpeed();
}

void TForm1::down() {
    if (ride.speed > 0)
        ride.speed -= kSpeedStep;
    writeSpeed();
    // A halted ride still counts its time: only the scene stops.
    if (ride.speed == 0)
        Timer1.setEnabled(false);
}

void TForm1::ue() {
    if (Image6.Top == kLowerLane)
        Image6.Top = kUpperLane;
}

void TForm1::shita() {
    if (Image6.Top == kUpperLane)
        Image6.Top = kLowerLane;
}

void TForm1::hidari() {
    stepColumn(-1);
}

void TForm1::migi() {
    stepColumn(+1);
}

void TForm1::stepColumn(int direction) {
    const auto* column = std::find(kColumns.begin(), kColumns.end(), Image6.Left);
    // A rider off the columns, or at the outermost one, stays where it is.
    if (column == kColumns.end())
        return;
    const auto next = (column - kColumns.begin()) + direction;
    if (next >= 0 && next < static_cast<std::ptrdiff_t>(kColumns.size()))
        Image6.Left = kColumns[static_cast<std::size_t>(next)];
}

void TForm1::FormKeyDown(int key) {
    switch (key) {
    case 13: // Enter, main or keypad
        up();
        break;
    case 16: // Shift
    case 32: // Space
        down();
        break;
    case 37:  // left arrow
    case 100: // keypad 4
        hidari();
        break;
    case 38:  // up arrow
    case 104: // keypad 8
        ue();
        break;
    case 39:  // right arrow
    case 102: // keypad 6
        migi();
        break;
    case 40: // down arrow
    case 98: // keypad 2
        shita();
        break;
    default:
        break;
    }
}

void TForm1::Panel1Click() {
    up();
}

void TForm1::Panel2Click() {
    down();
}

void TForm1::Button1Click() {
    ue();
}

void TForm1::Button2Click() {
    hidari();
}

void TForm1::Button3Click() {
    migi();
}

void TForm1::Button4Click() {
    shita();
}
