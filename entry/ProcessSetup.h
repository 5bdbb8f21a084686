#pragma once
// Everything the program changes for the whole process, in one place: the environment, the signal
// dispositions and the file-creation mask are shared by every thread, and none of them is safe to
// change while another thread may read it. So all of it happens here, first thing in main, before
// the toolkit or the tune starts a thread; nothing writes process-wide state after it.
#include "sound/tune/TuneStreamName.h"

#include <string>
#include <utility>
#include <vector>

struct EnvironmentChange {
    std::string name;
    std::string value;
    bool replace; // false: a value the player has set already stays
    bool operator==(const EnvironmentChange&) const = default;
};

// The variables the game sets, given what the environment holds now: the window system to try
// first (unless the player chose one), and the names the sound server shows for the tune's stream:
// the game's name as the player knows it from its window and its menu entry, with its icon, rather
// than the title the program's file name gives the boxes.
std::vector<EnvironmentChange> gameEnvironment(int argc, const char* const* argv,
                                               const TuneStreamName& tuneStream);

// Makes the changes above, ignores SIGXFSZ (a write past a file-size limit then fails as a write,
// which a save reports, rather than ending the program), and hands the file-creation mask to the
// saves. Call once, before any other thread starts. Returns the launcher's startup id, empty for
// none, read before the toolkit takes it out of the environment.
std::string setUpProcess(int argc, const char* const* argv, const TuneStreamName& tuneStream);
