/*
 * Names both candidate soundfonts; SoundfontChoice::forTune picks between them once the tune's
 * bytes are known.
 */
#include "sound/tune/GameTuneOptions.h"

TuneOptions gameTuneOptions(const GameFiles& files, AudioOutput output) {
    return {.soundfont = SoundfontChoice::ownOrComplete(files.soundfont, kTimGM6mbSoundfont),
            .level = TuneLevel(files.tune),
            .output = output};
}
