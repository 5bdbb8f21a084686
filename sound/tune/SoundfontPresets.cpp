#include "sound/tune/SoundfontPresets.h"

#include <algorithm>
#include <cstdint>
#include <fstream>

namespace {

// A preset header: a name of 20 bytes, the preset's program and bank, then 14 bytes the choice
// does not need. The last header only ends the list.
constexpr std::uint32_t kPresetHeaderSize = 38;
// A soundfont of a few hundred presets has a list of some 10 kB.
constexpr std::uint32_t kMaxPresetHeaders = 1 << 16;

std::uint32_t littleEndian(const unsigned char* bytes, int width) {
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = value << 8 | bytes[i];
    return value;
}

// A RIFF chunk: four letters, the length of its body, and where the body begins. A list chunk's
// body begins with four letters of its own type.
struct Chunk {
    std::string id;
    std::uint64_t body = 0;
    std::uint32_t size = 0;

    std::uint64_t end() const { return body + size + (size & 1u); } // bodies are padded to even
};

std::optional<Chunk> chunkAt(std::istream& in, std::uint64_t offset) {
    unsigned char header[8];
    in.seekg(static_cast<std::streamoff>(offset));
    if (!in.read(reinterpret_cast<char*>(header), sizeof header))
        return std::nullopt;
    return Chunk{std::string(header, header + 4), offset + 8, littleEndian(header + 4, 4)};
}

std::string typeOf(std::istream& in, const Chunk& list) {
    char type[4];
    in.seekg(static_cast<std::streamoff>(list.body));
    return in.read(type, sizeof type) ? std::string(type, sizeof type) : std::string();
}

// The first chunk named id (and, for a list, of that type) among those from begin to end.
std::optional<Chunk> findChunk(std::istream& in, std::uint64_t begin, std::uint64_t end,
                               const std::string& id, const std::string& listType = {}) {
    for (std::uint64_t at = begin; at + 8 <= end;) {
        const auto chunk = chunkAt(in, at);
        if (!chunk)
            return std::nullopt;
        if (chunk->id == id && (listType.empty() || typeOf(in, *chunk) == listType))
            return chunk;
        at = chunk->end();
    }
    return std::nullopt;
}

} // namespace

std::optional<std::vector<SoundfontPreset>> presetsInSoundfont(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const auto riff = chunkAt(in, 0);
    if (!riff || riff->id != "RIFF" || typeOf(in, *riff) != "sfbk")
        return std::nullopt;
    const auto data = findChunk(in, riff->body + 4, riff->end(), "LIST", "pdta");
    const auto headers = data ? findChunk(in, data->body + 4, data->end(), "phdr") : std::nullopt;
    if (!headers || headers->size % kPresetHeaderSize != 0 || headers->size == 0 ||
        headers->size / kPresetHeaderSize > kMaxPresetHeaders)
        return std::nullopt;
    std::vector<unsigned char> bytes(headers->size);
    in.seekg(static_cast<std::streamoff>(headers->body));
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
        return std::nullopt;
    std::vector<SoundfontPreset> presets;
    for (std::size_t at = 0; at + kPresetHeaderSize < bytes.size(); at += kPresetHeaderSize)
        presets.push_back({static_cast<int>(littleEndian(&bytes[at + 22], 2)),
                           static_cast<int>(littleEndian(&bytes[at + 20], 2))});
    std::sort(presets.begin(), presets.end());
    return presets;
}
