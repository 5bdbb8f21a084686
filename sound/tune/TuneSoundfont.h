#pragma once
// A complete General MIDI set cut, at the tune's open, to the presets the tune can play: held in
// memory, not on disk, and read by the synthesizer through the process's own view of the file.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

class TuneSoundfont {
public:
    // The cut of `complete` for the tune's bytes (which passed the MIDI file check); nothing when
    // it cannot be made, and the complete set is then loaded as it is.
    static std::optional<TuneSoundfont> cutFor(const std::string& complete,
                                               std::span<const std::uint8_t> tune);

    TuneSoundfont(TuneSoundfont&& other) noexcept;
    TuneSoundfont& operator=(TuneSoundfont&& other) noexcept;
    TuneSoundfont(const TuneSoundfont&) = delete;
    TuneSoundfont& operator=(const TuneSoundfont&) = delete;
    ~TuneSoundfont();

    // A path the synthesizer can load.
    std::string path() const;
    // Gives back the memory once the synthesizer has read every sample. The file stays open, and
    // its name taken, as long as this lives: the synthesizer keeps the samples it read under the
    // file's name, and a later cut under the same name would find those.
    void release();

private:
    explicit TuneSoundfont(int fd) : m_fd(fd) {}
    int m_fd;
};
