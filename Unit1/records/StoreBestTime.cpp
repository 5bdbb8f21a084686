#include "Unit1/TForm1.h"

#include "Unit1/ride/Destinations.h"
#include "platform/StrToInt.h"

#include <string>

void TForm1::storeBestTime(int destination, int elapsed) {
    const int line = kDestinations.at(static_cast<std::size_t>(destination)).bestTimeLine;
    const std::int32_t best = StrToInt(Memo1.line(line));
    // "0" stands for no time recorded yet.
    if (best > elapsed || best == 0) {
        m_services.messages.show("記録更新のようです。");
        Memo1.replace(line, std::to_string(elapsed));
        Memo1.saveToFile(BestTimesFile);
    }
}
