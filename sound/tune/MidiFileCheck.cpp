#include "sound/tune/MidiFileCheck.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Real General MIDI files run from a few kilobytes to a few hundred; the longest, orchestral pieces
// of dozens of tracks, reach one or two megabytes. The synthesizer's player turns the whole file
// into events in memory, several times its size, on its audio thread as the tune starts: the limit
// keeps a file that is no tune (a disc image under the tune's name) from stalling the sound and
// filling memory, far above any tune.
constexpr std::size_t kMaxFileSize = 8 << 20;
// The synthesizer's player keeps up to 128 tracks, but its reader takes the low byte of the track
// count for a signed number: a count of 128 to 255 reads as none, and any larger one as tens of
// thousands, more than it keeps.
constexpr unsigned kMaxTracks = 127;

const char* const kNotMidi = "MIDI ファイルではありません";
const char* const kBrokenHeader = "MIDI ファイルのヘッダーが壊れています";
const char* const kBrokenTrack = "トラックが壊れています";

// Reads big-endian numbers and variable-length quantities, and never past the end it was given.
class Cursor {
public:
    explicit Cursor(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    std::size_t left() const { return m_bytes.size() - m_pos; }
    bool atEnd() const { return m_pos == m_bytes.size(); }
    std::size_t position() const { return m_pos; }

    std::optional<std::uint32_t> number(int width) {
        if (left() < static_cast<std::size_t>(width))
            return std::nullopt;
        std::uint32_t value = 0;
        for (int i = 0; i < width; ++i)
            value = value << 8 | m_bytes[m_pos++];
        return value;
    }
    std::optional<std::uint8_t> byte() {
        if (atEnd())
            return std::nullopt;
        return m_bytes[m_pos++];
    }
    // Gives the last byte read back, to be read again.
    void unread() { --m_pos; }
    // At most four bytes, as the file format (and the synthesizer) allows.
    std::optional<std::uint32_t> variableLength() {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            const auto b = byte();
            if (!b)
                return std::nullopt;
            value = value << 7 | (*b & 0x7Fu);
            if (!(*b & 0x80))
                return value;
        }
        return std::nullopt;
    }
    // Hands out the next count bytes as their own range, or nothing when fewer are left.
    std::optional<std::span<const std::uint8_t>> take(std::size_t count) {
        if (left() < count)
            return std::nullopt;
        const auto part = m_bytes.subspan(m_pos, count);
        m_pos += count;
        return part;
    }
    // Moves on to a position, which may lie past the end: then nothing more is read.
    void skipTo(std::size_t position) { m_pos = std::min(position, m_bytes.size()); }

private:
    std::span<const std::uint8_t> m_bytes;
    std::size_t m_pos = 0;
};

int dataBytesOf(std::uint8_t status) {
    const int kind = status >> 4;
    return kind == 0xC || kind == 0xD ? 1 : 2;
}

// The synthesizer refuses these meta events unless they have exactly their standard length.
bool metaLengthFits(std::uint8_t type, std::uint32_t length) {
    switch (type) {
    case 0x2F: // End of Track
        return length == 0;
    case 0x51: // Set Tempo
        return length == 3;
    case 0x54: // SMPTE Offset
        return length == 5;
    case 0x58: // Time Signature
        return length == 4;
    case 0x59: // Key Signature
        return length == 2;
    default:
        return true;
    }
}

// The reader's state from one event to the next. The synthesizer's reader keeps its running
// status from track to track, and takes the status of system exclusive and meta events for one
// too, so that data bytes after them begin another event of that kind.
struct Reading {
    static constexpr int kNoStatus = -1;
    int runningStatus = kNoStatus;
    std::uint64_t events = 0; // read in every track so far
    bool endOfTrack = false;  // in the track being read
};

// A channel message's data bytes. The synthesizer's reader takes whatever bytes follow as data,
// those with their top bit set too, and the message is played or dropped by the synthesizer.
bool channelMessage(Cursor& in, std::uint8_t status, std::uint64_t tick,
                    const TrackMessageSink& sink) {
    const auto data = in.take(static_cast<std::size_t>(dataBytesOf(status)));
    if (data && sink)
        sink({tick, status, *data});
    return data.has_value();
}

// A system exclusive message of no bytes is dropped by the reader, so no one sees it.
bool systemExclusive(Cursor& in, std::uint64_t tick, const TrackMessageSink& sink) {
    const auto length = in.variableLength();
    const auto data = length ? in.take(*length) : std::nullopt;
    if (data && !data->empty() && sink)
        sink({tick, 0xF0, *data});
    return data.has_value();
}

bool metaEvent(Cursor& in, Reading& reading) {
    const auto type = in.byte();
    const auto length = type ? in.variableLength() : std::nullopt;
    if (!length || !metaLengthFits(*type, *length) || !in.take(*length))
        return false;
    reading.endOfTrack = *type == 0x2F;
    return true;
}

// One event after its delta time.
bool event(Cursor& in, Reading& reading, std::uint64_t tick, const TrackMessageSink& sink) {
    const auto first = in.byte();
    if (!first)
        return false;
    int status = *first;
    if (status < 0x80) { // running status: the data of another event of the last kind
        if (reading.runningStatus == Reading::kNoStatus)
            return false;
        in.unread();
        status = reading.runningStatus;
    }
    reading.runningStatus = status;
    ++reading.events;
    if (status == 0xF0)
        return systemExclusive(in, tick, sink);
    if (status == 0xFF)
        return metaEvent(in, reading);
    if (status > 0xF0)
        return false; // the synthesizer's reader takes no other system message from a file
    return channelMessage(in, static_cast<std::uint8_t>(status), tick, sink);
}

// A track is read event by event until its End of Track or until its declared length is used up,
// the last event read whole even where it runs past that length; the next chunk follows the
// declared length, or the last event when that ran past it. A length of 2 GiB or more reads, as a
// signed number, as no length at all: the track is empty and its bytes are read as the next chunk.
bool trackIsWellFormed(Cursor& in, std::int32_t declared, Reading& reading,
                       const TrackMessageSink& sink) {
    const std::size_t start = in.position();
    const auto read = [&in, start] { return static_cast<std::int64_t>(in.position() - start); };
    std::uint64_t tick = 0; // every track starts with the tune
    reading.endOfTrack = false;
    while (!reading.endOfTrack && read() < declared) {
        const auto delta = in.variableLength();
        if (!delta)
            return false;
        tick += *delta;
        if (!event(in, reading, tick, sink))
            return false;
    }
    if (read() < declared)
        in.skipTo(start + static_cast<std::size_t>(declared));
    return true;
}

bool isAscii(std::span<const std::uint8_t> type) {
    return std::none_of(type.begin(), type.end(), [](std::uint8_t c) { return c & 0x80; });
}

// The synthesizer's reader wants a track where the header's count says one is: a chunk of any
// other type there, it skips and then reads the same type again, until the file ends (or, for a
// length that reads as negative, for ever), and loads nothing.
std::string trackProblem(Cursor& in, Reading& reading, const TrackMessageSink& sink) {
    if (in.atEnd())
        return "トラックが足りません";
    const auto type = in.take(4);
    if (!type || !isAscii(*type))
        return kBrokenTrack;
    if (std::string(type->begin(), type->end()) != "MTrk")
        return kOtherChunkBeforeTrack;
    const auto length = in.number(4);
    if (!length || !trackIsWellFormed(in, static_cast<std::int32_t>(*length), reading, sink))
        return kBrokenTrack;
    return {};
}

// The synthesizer's reader takes the header as fourteen bytes and the tracks to follow them. It
// checks only the low bytes of the header's length and of the format, the latter as a signed
// number; a division of 0 it plays at its own default pace.
std::string headerProblem(std::span<const std::uint8_t> bytes, unsigned& tracks) {
    constexpr std::size_t kHeaderSize = 14;
    if (bytes.size() < 4 || std::string(bytes.begin(), bytes.begin() + 4) != "MThd")
        return kNotMidi;
    if (bytes.size() < kHeaderSize || bytes[7] != 6)
        return kBrokenHeader;
    if (static_cast<std::int8_t>(bytes[9]) > 2)
        return "対応していない MIDI 形式です";
    const unsigned count = bytes[10] << 8 | bytes[11];
    if (count == 0)
        return "トラックがありません";
    if (count > kMaxTracks)
        return "トラックが多すぎます";
    if (bytes[12] & 0x80)
        return "SMPTE の時間単位には対応していません";
    tracks = count;
    return {};
}

} // namespace

std::string midiDataProblem(std::span<const std::uint8_t> bytes, const TrackMessageSink& sink) {
    if (bytes.empty())
        return "ファイルが空です";
    unsigned tracks = 0;
    if (std::string problem = headerProblem(bytes, tracks); !problem.empty())
        return problem;
    Cursor in(bytes.subspan(14));
    Reading reading;
    // What follows the last track is never read.
    for (unsigned i = 0; i < tracks; ++i) {
        if (std::string problem = trackProblem(in, reading, sink); !problem.empty())
            return problem;
    }
    // The player would load the file and play nothing of it.
    if (reading.events == 0)
        return "トラックが空です";
    return {};
}

namespace {

// Opens without waiting, so that a named pipe in the file's place cannot hold the program up.
std::string openProblem(const std::string& path, int& fd) {
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd >= 0)
        return {};
    switch (errno) {
    case ENOENT:
    case ENOTDIR:
        return "ファイルがありません";
    case EACCES:
    case EPERM:
        return "ファイルを読む権限がありません";
    default:
        return "ファイルを開けません";
    }
}

std::string readAll(int fd, std::vector<std::uint8_t>& bytes) {
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return "ファイルを読めません";
    if (S_ISDIR(info.st_mode))
        return "ファイルではなくフォルダーです";
    if (!S_ISREG(info.st_mode))
        return "普通のファイルではありません";
    if (static_cast<std::uintmax_t>(info.st_size) > kMaxFileSize)
        return "ファイルが大きすぎます";
    bytes.resize(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return "ファイルを読めません";
        if (n == 0) // the file shrank while it was read
            break;
        done += static_cast<std::size_t>(n);
    }
    bytes.resize(done);
    return {};
}

} // namespace

MidiFileContents readMidiFile(const std::string& path) {
    MidiFileContents contents;
    int fd = -1;
    contents.problem = openProblem(path, fd);
    if (!contents.problem.empty())
        return contents;
    contents.problem = readAll(fd, contents.bytes);
    ::close(fd);
    if (contents.problem.empty())
        contents.problem = midiDataProblem(contents.bytes);
    if (!contents.problem.empty())
        contents.bytes.clear();
    return contents;
}
