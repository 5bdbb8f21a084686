// Writes the game's soundfont: the presets the tune asks for, with their instruments and samples,
// cut out of the system's General MIDI soundfont. Loading a complete set of some 130 instruments
// costs the game tens of milliseconds and megabytes of memory for the four it plays.
//
//   make-soundfont TUNE.mid SOURCE.sf2 OUT.sf2
//
// Fails, naming it, when the source has no preset that the tune asks for, so that a change of the
// tune can never drop an instrument in silence. The output carries the source's own information
// chunk (name, copyright, comments) unchanged: it is a part of that soundfont, under its licence.
#include "sound/tune/MidiFileCheck.h"
#include "sound/tune/SoundfontCut.h"
#include "sound/tune/TunePresets.h"

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

// The soundfont's package, for the message when it is not installed.
constexpr const char* SourcePackage = "timgm6mb-soundfont";

class Failure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

#define PIKO_LINKED(name) library.name = &::name;

InstpatchLibrary linkedInstpatch() {
    InstpatchLibrary library;
    PIKO_INSTPATCH_FUNCTIONS(PIKO_LINKED)
    return library;
}

void makeSoundfont(const std::string& tunePath, const std::string& sourcePath,
                   const std::string& outPath) {
    const MidiFileContents tune = readMidiFile(tunePath);
    if (!tune.problem.empty())
        throw Failure(tunePath + ": " + tune.problem);
    const TunePresets wanted = presetsOfTune(tune.bytes);

    if (!std::filesystem::exists(sourcePath))
        throw Failure(sourcePath + " is missing: install the package " + SourcePackage);
    // Written beside and renamed, so that a failed run never leaves half a soundfont behind.
    const std::string partPath = outPath + ".part";
    try {
        cutSoundfont(linkedInstpatch(), sourcePath, wanted.presets, partPath);
    } catch (...) {
        std::filesystem::remove(partPath);
        throw;
    }
    std::filesystem::rename(partPath, outPath);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s TUNE.mid SOURCE.sf2 OUT.sf2\n", argv[0]);
        return 2;
    }
    ipatch_init();
    try {
        makeSoundfont(argv[1], argv[2], argv[3]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make-soundfont: %s\n", e.what());
        return 1;
    }
    return 0;
}
