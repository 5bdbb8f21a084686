#include "sound/alert/XSettings.h"

#include <optional>

namespace {

enum SettingType : std::uint8_t { Integer = 0, Text = 1, Colour = 2 };

// Reads the blob's fields in its own byte order; any read past the end marks the blob as broken.
class BlobReader {
public:
    explicit BlobReader(std::span<const unsigned char> blob) : m_blob(blob) {}

    bool broken() const { return m_broken; }
    void setMostSignificantFirst(bool first) { m_mostSignificantFirst = first; }

    std::uint32_t number(std::size_t width) {
        if (!take(width))
            return 0;
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < width; ++i) {
            const std::size_t at = m_mostSignificantFirst ? i : width - 1 - i;
            value = value << 8 | m_blob[m_at - width + at];
        }
        return value;
    }

    // A text of the given length and the padding that brings the next field to a multiple of 4.
    std::string text(std::size_t length) {
        if (!take(length))
            return {};
        std::string value(reinterpret_cast<const char*>(m_blob.data() + m_at - length), length);
        skip((4 - length % 4) % 4);
        return value;
    }

    void skip(std::size_t count) { take(count); }
    void fail() { m_broken = true; }

private:
    bool take(std::size_t count) {
        if (m_broken || m_blob.size() - m_at < count) {
            m_broken = true;
            return false;
        }
        m_at += count;
        return true;
    }

    std::span<const unsigned char> m_blob;
    std::size_t m_at = 0;
    bool m_mostSignificantFirst = false;
    bool m_broken = false;
};

// One setting's value; none for a colour or a type the protocol does not know (then the reader is
// marked broken, since the value's length is unknown).
std::optional<XSetting> readValue(BlobReader& reader, std::uint8_t type) {
    switch (type) {
    case Integer:
        return static_cast<std::int32_t>(reader.number(4));
    case Text:
        return reader.text(reader.number(4));
    case Colour:
        reader.skip(8);
        return std::nullopt;
    default:
        reader.fail();
        return std::nullopt;
    }
}

} // namespace

XSettings parseXSettings(std::span<const unsigned char> blob) {
    BlobReader reader(blob);
    const std::uint32_t byteOrder = reader.number(1);
    if (byteOrder > 1) // LSBFirst or MSBFirst, as X names them
        return {};
    reader.setMostSignificantFirst(byteOrder == 1);
    reader.skip(3);
    reader.skip(4); // the manager's serial
    const std::uint32_t count = reader.number(4);
    XSettings settings;
    for (std::uint32_t i = 0; i < count && !reader.broken(); ++i) {
        const auto type = static_cast<std::uint8_t>(reader.number(1));
        reader.skip(1);
        std::string name = reader.text(reader.number(2));
        reader.skip(4); // the serial of the setting's last change
        if (auto value = readValue(reader, type))
            settings.insert_or_assign(std::move(name), std::move(*value));
    }
    if (reader.broken())
        return {};
    return settings;
}
