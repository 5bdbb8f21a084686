#include "Unit1/TForm1.h"

#include "Unit1/ride/Destinations.h"
#include "platform/FileBytes.h"
#include "platform/GameError.h"
#include "platform/StrToInt.h"

#include <exception>
#include <string>

namespace {

// "0" stands for no time recorded yet; a time equal to the best is no new best.
bool beats(int elapsed, const std::string& bestLine) {
    const std::int32_t best = StrToInt(bestLine);
    return best > elapsed || best == 0;
}

// Another game on the same folder may have saved since this one read the file: under the folder's
// lock the lines are read again, so that its records are kept, and the ride is compared with the
// record the file holds now. A file that cannot be read just now leaves the working copy as it
// was, and the save writes that, as it always has. The lock is let go before any box opens,
// where the other game's arrival would otherwise wait for this player's OK. True when the ride is
// the new best; a failed save is handed back in `saveFailure`.
bool saveIfStillTheBest(TStrings& lines, const std::string& path, int line, int elapsed,
                        std::exception_ptr& saveFailure) {
    const FolderLock turn(path);
    try {
        lines.loadFromFile(path);
    } catch (const GameError&) {
    }
    if (!beats(elapsed, lines.line(line)))
        return false;
    lines.replace(line, std::to_string(elapsed));
    try {
        lines.saveToFile(path);
    } catch (const GameError&) {
        saveFailure = std::current_exception();
    }
    return true;
}

} // namespace

void TForm1::storeBestTime(int destination, int elapsed) {
    const int line = kDestinations.at(static_cast<std::size_t>(destination)).bestTimeLine;
    if (!beats(elapsed, Memo1.line(line)))
        return;
    // The new best is on disk before its box opens: a session that ends while the box is open
    // keeps it. A failed save still shows the box first, then its error.
    std::exception_ptr saveFailure;
    if (!saveIfStillTheBest(Memo1, BestTimesFile, line, elapsed, saveFailure))
        return;
    m_services.messages.show("記録更新のようです。");
    if (saveFailure)
        std::rethrow_exception(saveFailure);
}
