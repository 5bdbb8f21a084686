// The reset that puts a ride back to its start, and the writers of the read-outs it shares with
// the other rules.
#include "Unit1/TForm1.h"

#include "Unit1/ride/Destinations.h"
#include "Unit1/ride/RoadLayout.h"
#include "platform/AnsiText.h"

#include <string>

void TForm1::shoki() {
    // roll, remaining and destination are not cleared here.
    ride.elapsed = 0;
    ride.speed = 0;
    ride.cat1Step = 0;
    ride.cat2Step = 0;
    ride.cat1Active = 0;
    ride.cat2Active = 0;
    ride.patrolActive = 0;
    ride.musicTicks = 0;

    m_services.tune.stop();
    m_services.tune.seekToStart();

    // The intervals stay, so the next ride's first drive tick comes after the last one set.
    Timer1.setEnabled(false);
    Timer2.setEnabled(false);

    ride.remaining = kDestinations.at(static_cast<std::size_t>(ride.destination)).distance;

    Image6.Top = kLowerLane;
    Image6.Left = kColumns.front();

    // Only Left: the cats keep their lanes and their last frames, the road and trees stay put.
    Image9.Left = kParkedLeft;
    Image10.Left = kParkedLeft;
    Image11.Left = kParkedLeft;

    writeRemaining();
    writeElapsed();
    writeSpeed();
    writeDestinationCaptions();
}

void TForm1::writeRemaining() {
    Label3.Caption = "残り" + std::to_string(ride.remaining);
}

void TForm1::writeElapsed() {
    Label2.Caption = "TIME " + std::to_string(ride.elapsed) + "秒";
}

void TForm1::writeSpeed() {
    Label1.Caption = "時速" + std::to_string(ride.speed) + "キロ";
}

void TForm1::writeDestinationCaptions() {
    for (std::size_t code = 0; code < kDestinations.size(); ++code) {
        const Destination& destination = kDestinations[code];
        // The line is shown as the file holds it, number or not; a missing line shows nothing.
        destinationItem(static_cast<int>(code)).Caption =
            std::string(destination.captionPrefix) +
            ansiToUtf8(Memo1.line(destination.bestTimeLine)) + "秒";
    }
}
