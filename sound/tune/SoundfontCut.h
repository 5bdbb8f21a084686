#pragma once
// A soundfont cut to some of its presets: each with its instruments and their samples, and the
// source's information chunk (name, copyright, comments) unchanged, as a part of that soundfont
// under its licence. The build cuts the game's own soundfont this way, and the game cuts the
// complete set to what a player's tune can reach, so that neither reads the samples of the
// hundred-odd instruments a tune never plays.
//
// The cutting is libinstpatch's. The synthesizer's library depends on it, so the game finds its
// functions in the copy the synthesizer brought in; the build's tool links it.
#include "platform/RunTimeLibrary.h"
#include "sound/tune/SoundfontPresets.h"
#include "sound/tune/TunePresets.h"

#include <libinstpatch/libinstpatch.h>

#include <stdexcept>
#include <string>
#include <vector>

#define PIKO_INSTPATCH_FUNCTIONS(X)                                                                \
    X(ipatch_init)                                                                                 \
    X(ipatch_sf2_file_new)                                                                         \
    X(ipatch_file_open)                                                                            \
    X(ipatch_sf2_reader_new)                                                                       \
    X(ipatch_sf2_reader_load)                                                                      \
    X(ipatch_sf2_new)                                                                              \
    X(ipatch_sf2_get_info_array)                                                                   \
    X(ipatch_sf2_set_info)                                                                         \
    X(ipatch_sf2_free_info_array)                                                                  \
    X(ipatch_sf2_find_preset)                                                                      \
    X(ipatch_simple_paste)                                                                         \
    X(ipatch_sf2_writer_new)                                                                       \
    X(ipatch_sf2_writer_save)                                                                      \
    X(g_object_unref)                                                                              \
    X(g_clear_error)                                                                               \
    X(g_log_set_handler)                                                                           \
    X(g_log_remove_handler)

struct InstpatchLibrary {
    PIKO_INSTPATCH_FUNCTIONS(PIKO_RUNTIME_POINTER)
};

// Cutting failed: the text says what was being done and why.
class SoundfontCutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes to outPath the presets of sourcePath named in presets; throws SoundfontCutError, naming
// the preset and the channel that asks for it, when the source lacks one. outPath may be written
// in part when it throws. The library must have been initialized (ipatch_init).
// Where the source's tree is dropped once the cut is written: here, or on a thread of its own that
// the cut does not wait for.
enum class SourceRelease { Here, Behind };
void cutSoundfont(const InstpatchLibrary& library, const std::string& sourcePath,
                  const std::vector<TunePreset>& presets, const std::string& outPath,
                  SourceRelease release = SourceRelease::Here);

// The presets a set holding `held` (sorted) plays for a tune that asks for `asked`: each one the
// set holds, and for one it lacks the preset the synthesizer takes in its place (the same program
// of bank 0, then program 0 of bank 0; the first kit for a drum kit), together with the presets
// every channel is given at the open and at a reset: program 0 of bank 0 and the first kit. Only
// presets the set holds, each once, sorted.
std::vector<TunePreset> presetsPlayed(const std::vector<TunePreset>& asked,
                                      const std::vector<SoundfontPreset>& held);
