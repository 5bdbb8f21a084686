#include "sound/tune/SoundfontCut.h"

#include <algorithm>
#include <array>
#include <memory>
#include <system_error>
#include <thread>
#include <utility>

namespace {

constexpr int kDrumBank = 128;

// Takes over a GError and throws it with what was being done.
void check(const InstpatchLibrary& ipatch, bool ok, GError* error, const std::string& doing) {
    if (ok)
        return;
    std::string text = doing + ": " + (error ? error->message : "failed");
    ipatch.g_clear_error(&error);
    throw SoundfontCutError(text);
}

// Owns a reference to a libinstpatch object. The library's checked casts call into it by name, so
// plain casts stand in for them here: every object below is of the type it is cast to.
class Ref {
public:
    Ref(const InstpatchLibrary& ipatch, void* object) : m_ipatch(ipatch), m_object(object) {}
    ~Ref() {
        if (m_object)
            m_ipatch.g_object_unref(m_object);
    }
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    template <typename T> T* as() const { return static_cast<T*>(m_object); }
    explicit operator bool() const { return m_object != nullptr; }
    // Gives up the reference, to whoever drops it.
    void* take() { return std::exchange(m_object, nullptr); }

private:
    const InstpatchLibrary& m_ipatch;
    void* m_object;
};

// The reader warns, on the standard error and a line each, of every flaw of a set it mends as it
// reads, such as a stereo sample linked twice: tens of thousands of lines for a large set, which
// the synthesizer reads past in silence. The warnings of the library's messages without a domain
// of their own go nowhere while the cut is made.
class QuietWarnings {
public:
    explicit QuietWarnings(const InstpatchLibrary& ipatch)
        : m_ipatch(ipatch),
          m_handler(ipatch.g_log_set_handler(
              nullptr, static_cast<GLogLevelFlags>(G_LOG_LEVEL_WARNING | G_LOG_LEVEL_MESSAGE),
              [](const gchar*, GLogLevelFlags, const gchar*, gpointer) {}, nullptr)) {}
    ~QuietWarnings() { m_ipatch.g_log_remove_handler(nullptr, m_handler); }
    QuietWarnings(const QuietWarnings&) = delete;
    QuietWarnings& operator=(const QuietWarnings&) = delete;

private:
    const InstpatchLibrary& m_ipatch;
    guint m_handler;
};

// The source's name, copyright, engine and the rest, byte for byte.
void copyInformation(const InstpatchLibrary& ipatch, IpatchSF2* from, IpatchSF2* to) {
    IpatchSF2Info* info = ipatch.ipatch_sf2_get_info_array(from);
    for (IpatchSF2Info* entry = info; entry->id; ++entry)
        ipatch.ipatch_sf2_set_info(to, static_cast<IpatchSF2InfoType>(entry->id), entry->val);
    ipatch.ipatch_sf2_free_info_array(info);
}

// The preset with its instruments and samples, once each however many presets share them.
void copyPreset(const InstpatchLibrary& ipatch, IpatchSF2* from, IpatchSF2* to,
                const TunePreset& wanted, const std::string& sourcePath) {
    const Ref preset(
        ipatch, ipatch.ipatch_sf2_find_preset(from, nullptr, wanted.bank, wanted.program, nullptr));
    if (!preset)
        throw SoundfontCutError(
            sourcePath + " has no preset of bank " + std::to_string(wanted.bank) + ", program " +
            std::to_string(wanted.program) + " (counted from 0)" +
            ", which the tune asks for on channel " + std::to_string(wanted.channel));
    GError* error = nullptr;
    const bool pasted = ipatch.ipatch_simple_paste(reinterpret_cast<IpatchItem*>(to),
                                                   preset.as<IpatchItem>(), &error);
    check(ipatch, pasted, error, "copying a preset");
}

} // namespace

void cutSoundfont(const InstpatchLibrary& ipatch, const std::string& sourcePath,
                  const std::vector<TunePreset>& presets, const std::string& outPath,
                  SourceRelease release) {
    const QuietWarnings quiet(ipatch);
    GError* error = nullptr;
    Ref sourceFile(ipatch, ipatch.ipatch_sf2_file_new());
    // The reader and the writer close the file handle they are given when they go.
    IpatchFileHandle* in =
        ipatch.ipatch_file_open(sourceFile.as<IpatchFile>(), sourcePath.c_str(), "r", &error);
    check(ipatch, in != nullptr, error, "opening " + sourcePath);
    Ref reader(ipatch, ipatch.ipatch_sf2_reader_new(in));
    Ref source(ipatch, ipatch.ipatch_sf2_reader_load(reader.as<IpatchSF2Reader>(), &error));
    check(ipatch, static_cast<bool>(source), error, "reading " + sourcePath);

    const Ref subset(ipatch, ipatch.ipatch_sf2_new());
    copyInformation(ipatch, source.as<IpatchSF2>(), subset.as<IpatchSF2>());
    for (const TunePreset& preset : presets)
        copyPreset(ipatch, source.as<IpatchSF2>(), subset.as<IpatchSF2>(), preset, sourcePath);

    const Ref outFile(ipatch, ipatch.ipatch_sf2_file_new());
    IpatchFileHandle* out =
        ipatch.ipatch_file_open(outFile.as<IpatchFile>(), outPath.c_str(), "w", &error);
    check(ipatch, out != nullptr, error, "creating " + outPath);
    const Ref writer(ipatch, ipatch.ipatch_sf2_writer_new(out, subset.as<IpatchSF2>()));
    check(ipatch, ipatch.ipatch_sf2_writer_save(writer.as<IpatchSF2Writer>(), &error), error,
          "writing " + outPath);
    if (release == SourceRelease::Here)
        return;
    // Dropping the source takes the library longer than the rest of the cut together, item by
    // item out of its tree: the opening thread leaves it to a thread of its own.
    const std::array<void*, 3> objects{source.take(), reader.take(), sourceFile.take()};
    const auto drop = [unref = ipatch.g_object_unref, objects] {
        for (void* object : objects)
            if (object)
                unref(object);
    };
    try {
        std::thread(drop).detach();
    } catch (const std::system_error&) {
        drop(); // no thread to be had: here after all
    }
}

std::vector<TunePreset> presetsPlayed(const std::vector<TunePreset>& asked,
                                      const std::vector<SoundfontPreset>& held) {
    const auto holds = [&held](int bank, int program) {
        return std::binary_search(held.begin(), held.end(), SoundfontPreset{bank, program});
    };
    std::vector<TunePreset> played;
    const auto play = [&](int bank, int program, int channel) {
        if (holds(bank, program))
            played.push_back({bank, program, channel});
    };
    play(0, 0, 1);
    play(kDrumBank, 0, 10);
    for (const TunePreset& p : asked) {
        if (holds(p.bank, p.program))
            played.push_back(p);
        else if (p.bank == kDrumBank)
            play(kDrumBank, 0, p.channel);
        else if (holds(0, p.program))
            play(0, p.program, p.channel);
        else
            play(0, 0, p.channel);
    }
    std::stable_sort(played.begin(), played.end());
    played.erase(std::unique(played.begin(), played.end()), played.end());
    return played;
}
