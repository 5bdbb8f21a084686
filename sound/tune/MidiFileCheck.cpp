#include "sound/tune/MidiFileCheck.h"

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A tune is a few kilobytes; the synthesizer turns every byte into events in memory, so a file far
// beyond any tune is refused rather than loaded.
constexpr std::size_t MaxFileSize = 1 << 20;
// The synthesizer's player holds at most this many tracks.
constexpr unsigned MaxTracks = 128;

const char* const NotMidi = "MIDI ファイルではありません";
const char* const BrokenHeader = "MIDI ファイルのヘッダーが壊れています";
const char* const BrokenTrack = "トラックが壊れています";

// Reads big-endian numbers and variable-length quantities, and never past the end it was given.
class Cursor {
public:
    explicit Cursor(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    std::size_t left() const { return m_bytes.size() - m_pos; }
    bool atEnd() const { return m_pos == m_bytes.size(); }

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

// A status byte has its top bit set; this stands for none.
constexpr std::uint8_t NoStatus = 0;

// A channel message's data bytes, the first of them already read when it came under running
// status; the sink sees the message once it is known to be well formed.
bool channelMessage(Cursor& in, std::uint8_t status, std::optional<std::uint8_t> first,
                    std::uint64_t tick, const TrackMessageSink& sink) {
    std::uint8_t data[2] = {};
    const int count = dataBytesOf(status);
    int n = 0;
    if (first)
        data[n++] = *first;
    while (n < count) {
        const auto b = in.byte();
        if (!b || *b & 0x80)
            return false;
        data[n++] = *b;
    }
    if (sink)
        sink({tick, status, std::span<const std::uint8_t>(data, static_cast<std::size_t>(count))});
    return true;
}

// One event after its delta time. Sets endOfTrack on the End of Track meta event.
bool event(Cursor& in, std::uint8_t& runningStatus, bool& endOfTrack, std::uint64_t tick,
           const TrackMessageSink& sink) {
    const auto first = in.byte();
    if (!first)
        return false;
    if (*first < 0x80) { // running status: the data of another message of the last kind
        if (runningStatus == NoStatus)
            return false;
        return channelMessage(in, runningStatus, *first, tick, sink);
    }
    if (*first < 0xF0) {
        runningStatus = *first;
        return channelMessage(in, *first, std::nullopt, tick, sink);
    }
    runningStatus = NoStatus;
    if (*first == 0xF0) { // system exclusive
        const auto length = in.variableLength();
        const auto data = length ? in.take(*length) : std::nullopt;
        if (data && sink)
            sink({tick, *first, *data});
        return data.has_value();
    }
    if (*first == 0xFF) {
        const auto type = in.byte();
        const auto length = type ? in.variableLength() : std::nullopt;
        if (!length || !metaLengthFits(*type, *length) || !in.take(*length))
            return false;
        endOfTrack = *type == 0x2F;
        return true;
    }
    return false; // the synthesizer plays no other system message from a file
}

bool trackIsWellFormed(std::span<const std::uint8_t> body, const TrackMessageSink& sink) {
    Cursor in(body);
    std::uint8_t runningStatus = NoStatus;
    bool endOfTrack = false;
    std::uint64_t tick = 0; // every track starts with the tune
    while (!endOfTrack) {
        const auto delta = in.variableLength();
        if (!delta)
            return false;
        tick += *delta;
        if (!event(in, runningStatus, endOfTrack, tick, sink))
            return false;
    }
    return true;
}

// A chunk's type is four ASCII letters; the synthesizer takes anything else for a broken file.
bool isAsciiType(std::span<const std::uint8_t> type) {
    for (const std::uint8_t c : type) {
        if (c < 0x20 || c > 0x7E)
            return false;
    }
    return true;
}

std::string headerProblem(Cursor& in, unsigned& tracks) {
    const auto type = in.take(4);
    if (!type || std::string(type->begin(), type->end()) != "MThd")
        return NotMidi;
    const auto length = in.number(4);
    const auto format = in.number(2);
    const auto count = in.number(2);
    const auto division = in.number(2);
    // The synthesizer reads a header of exactly six bytes and takes the tracks to follow it.
    if (!division || *length != 6)
        return BrokenHeader;
    if (*format > 2)
        return "対応していない MIDI 形式です";
    if (*count == 0)
        return "トラックがありません";
    if (*count > MaxTracks)
        return "トラックが多すぎます";
    if (*division == 0)
        return BrokenHeader;
    if (*division & 0x8000)
        return "SMPTE の時間単位には対応していません";
    tracks = *count;
    return {};
}

} // namespace

std::string midiDataProblem(std::span<const std::uint8_t> bytes, const TrackMessageSink& sink) {
    if (bytes.empty())
        return "ファイルが空です";
    Cursor in(bytes);
    unsigned tracks = 0;
    if (std::string problem = headerProblem(in, tracks); !problem.empty())
        return problem;
    // Chunks of other types may sit between the tracks; they are skipped, as the synthesizer
    // does. What follows the last track is never read.
    for (unsigned found = 0; found < tracks;) {
        if (in.atEnd())
            return "トラックが足りません";
        const auto type = in.take(4);
        const auto length = in.number(4);
        if (!type || !length || !isAsciiType(*type))
            return BrokenTrack;
        const auto body = in.take(*length);
        if (!body)
            return BrokenTrack;
        if (std::string(type->begin(), type->end()) != "MTrk")
            continue;
        if (!trackIsWellFormed(*body, sink))
            return BrokenTrack;
        ++found;
    }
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
    if (static_cast<std::uintmax_t>(info.st_size) > MaxFileSize)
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
