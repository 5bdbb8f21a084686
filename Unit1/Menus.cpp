// The menu bar's commands: reset, exit, the destination and the control mode.
#include "Unit1/TForm1.h"

#include "Unit1/ride/Destinations.h"

#include <array>

namespace {

// The destination items in the order of the destination codes.
constexpr std::array<TMenuItem TForm1::*, 4> kDestinationItems{&TForm1::s3, &TForm1::s2,
                                                               &TForm1::N5, &TForm1::N6};
static_assert(kDestinationItems.size() == kDestinations.size());

} // namespace

void TForm1::Nnn1Click() {
    shoki();
}

void TForm1::Exit1Click() {
    m_services.window.close();
}

void TForm1::s2Click() {
    chooseDestination(1);
}

void TForm1::s3Click() {
    chooseDestination(0);
}

void TForm1::N5Click() {
    chooseDestination(2);
}

void TForm1::N6Click() {
    chooseDestination(3);
}

void TForm1::N3Click() {
    N3.Checked = true;
    N4.Checked = false;
    Panel3.Visible = true;
}

void TForm1::N4Click() {
    N4.Checked = true;
    N3.Checked = false;
    Panel3.Visible = false;
}

TMenuItem& TForm1::destinationItem(int code) {
    return this->*kDestinationItems.at(static_cast<std::size_t>(code));
}

// The same destination again starts a fresh ride too.
void TForm1::chooseDestination(int code) {
    TMenuItem& chosen = destinationItem(code);
    chosen.Checked = true;
    ride.destination = code;
    shoki();
    for (int other = 0; other < static_cast<int>(kDestinations.size()); ++other) {
        if (other != code)
            destinationItem(other).Checked = false;
    }
}
