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
#include "sound/tune/TunePresets.h"

#include <libinstpatch/libinstpatch.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

// The soundfont's package, for the message when it is not installed.
constexpr const char* SourcePackage = "timgm6mb-soundfont";

class Failure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Takes over a GError and throws it with what was being done.
void check(bool ok, GError* error, const std::string& doing) {
    if (ok)
        return;
    std::string text = doing + ": " + (error ? error->message : "failed");
    g_clear_error(&error);
    throw Failure(text);
}

template <typename T> struct Unref {
    void operator()(T* object) const { g_object_unref(object); }
};
template <typename T> using Ref = std::unique_ptr<T, Unref<T>>;

Ref<IpatchSF2> load(const std::string& path) {
    if (!std::filesystem::exists(path))
        throw Failure(path + " is missing: install the package " + SourcePackage);
    GError* error = nullptr;
    Ref<IpatchSF2File> file(ipatch_sf2_file_new());
    IpatchFileHandle* handle = ipatch_file_open(IPATCH_FILE(file.get()), path.c_str(), "r", &error);
    check(handle, error, "opening " + path);
    Ref<IpatchSF2Reader> reader(ipatch_sf2_reader_new(handle));
    Ref<IpatchSF2> soundfont(ipatch_sf2_reader_load(reader.get(), &error));
    check(soundfont != nullptr, error, "reading " + path);
    return soundfont;
}

// The source's name, copyright, engine and the rest, byte for byte.
void copyInformation(IpatchSF2* from, IpatchSF2* to) {
    IpatchSF2Info* info = ipatch_sf2_get_info_array(from);
    for (IpatchSF2Info* entry = info; entry->id; ++entry)
        ipatch_sf2_set_info(to, static_cast<IpatchSF2InfoType>(entry->id), entry->val);
    ipatch_sf2_free_info_array(info);
}

// The preset with its instruments and samples, once each however many presets share them.
void copyPreset(IpatchSF2* from, IpatchSF2* to, const TunePreset& wanted,
                const std::string& sourcePath) {
    IpatchSF2Preset* preset =
        ipatch_sf2_find_preset(from, nullptr, wanted.bank, wanted.program, nullptr);
    if (!preset)
        throw Failure(sourcePath + " has no preset of bank " + std::to_string(wanted.bank) +
                      ", program " + std::to_string(wanted.program) + " (counted from 0)" +
                      ", which the tune asks for on channel " + std::to_string(wanted.channel));
    GError* error = nullptr;
    const bool pasted = ipatch_simple_paste(IPATCH_ITEM(to), IPATCH_ITEM(preset), &error);
    g_object_unref(preset);
    check(pasted, error, "copying a preset");
}

void save(IpatchSF2* soundfont, const std::string& path) {
    GError* error = nullptr;
    Ref<IpatchSF2File> file(ipatch_sf2_file_new());
    IpatchFileHandle* handle = ipatch_file_open(IPATCH_FILE(file.get()), path.c_str(), "w", &error);
    check(handle, error, "creating " + path);
    Ref<IpatchSF2Writer> writer(ipatch_sf2_writer_new(handle, soundfont));
    check(ipatch_sf2_writer_save(writer.get(), &error), error, "writing " + path);
}

void makeSoundfont(const std::string& tunePath, const std::string& sourcePath,
                   const std::string& outPath) {
    const MidiFileContents tune = readMidiFile(tunePath);
    if (!tune.problem.empty())
        throw Failure(tunePath + ": " + tune.problem);
    const TunePresets wanted = presetsOfTune(tune.bytes);

    const Ref<IpatchSF2> source = load(sourcePath);
    const Ref<IpatchSF2> subset(ipatch_sf2_new());
    copyInformation(source.get(), subset.get());
    for (const TunePreset& preset : wanted.presets)
        copyPreset(source.get(), subset.get(), preset, sourcePath);
    // Written beside and renamed, so that a failed run never leaves half a soundfont behind.
    const std::string partPath = outPath + ".part";
    save(subset.get(), partPath);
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
