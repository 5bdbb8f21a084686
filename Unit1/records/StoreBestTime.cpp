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

// Another game holding the folder's lock is saving its own record, which takes a few
// milliseconds; one that holds it longer is stopped, or is not a game at all (any user who may read
// the folder can lock it). The lock is asked for again and again for this long, the window painting
// and answering the desktop in between, and then the save goes on without it, as it does where
// the lock cannot be had at all: a stopped game or another user can delay a save by a second, but
// can neither freeze the window nor keep the record from the file.
constexpr int kLongestWaitForTurnMs = 1000;
constexpr int kAskForTurnEveryMs = 50;

// Another game on the same folder may have saved since this one read the file: under the folder's
// lock the lines are read again, so that its records are kept, and the ride is compared with the
// record the file holds now. A file that cannot be read just now leaves the working copy as it
// was, and the save writes that, as it always has. The lock is let go before any box opens,
// where the other game's arrival would otherwise wait for this player's OK. True when the ride is
// the new best; a failed save is handed back in `saveFailure`.
bool saveIfStillTheBest(TStrings& lines, const std::string& path, int line, int elapsed,
                        MessageBoxService& waits, std::exception_ptr& saveFailure) {
    FolderLock turn(path);
    for (int waited = 0; !turn.take() && waited < kLongestWaitForTurnMs;
         waited += kAskForTurnEveryMs)
        waits.waitWithoutInput(kAskForTurnEveryMs);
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

TForm1::BestTimeOutcome TForm1::saveBestTime(int destination, int elapsed) {
    BestTimeOutcome outcome;
    try {
        const int line = kDestinations.at(static_cast<std::size_t>(destination)).bestTimeLine;
        if (beats(elapsed, Memo1.line(line)))
            outcome.newBest = saveIfStillTheBest(Memo1, BestTimesFile, line, elapsed,
                                                 m_services.messages, outcome.failure);
    } catch (...) {
        // A line that is not a number: its error comes after the boxes, where the rules show it.
        outcome.failure = std::current_exception();
    }
    return outcome;
}

void TForm1::announceBestTime(const BestTimeOutcome& outcome) {
    if (outcome.newBest)
        m_services.messages.show("記録更新のようです。");
    if (outcome.failure)
        std::rethrow_exception(outcome.failure);
}

void TForm1::storeBestTime(int destination, int elapsed) {
    announceBestTime(saveBestTime(destination, elapsed));
}
