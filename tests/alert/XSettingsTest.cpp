// The X settings manager's property blob read into names and values, in both byte orders, and
// refused whole when it is cut short or malformed.
#include "sound/alert/XSettings.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// Writes blobs as a settings manager does, in the byte order asked for.
struct BlobWriter {
    // Must be set before the first write, since it decides both the header's order byte and the
    // layout of each number.
    bool mostSignificantFirst = false;
    Bytes bytes;

    // Writes the low `width` bytes of the value. For 1 in four bytes the shifts run 0, 8, 16, 24
    // and give 01 00 00 00, or 24, 16, 8, 0 and give 00 00 00 01 with the most significant first.
    void number(std::uint32_t value, int width) {
        for (int i = 0; i < width; ++i) {
            const int shift = 8 * (mostSignificantFirst ? width - 1 - i : i);
            bytes.push_back(static_cast<unsigned char>(value >> shift));
        }
    }
    // Pads with zeros to a multiple of four: "ocean" has 5 bytes and gets (4 - 1) % 4 = 3 more.
    // The outer remainder keeps a text that already fits from getting four. The length is the
    // caller's to write, without the padding.
    void text(const std::string& value) {
        bytes.insert(bytes.end(), value.begin(), value.end());
        bytes.resize(bytes.size() + (4 - value.size() % 4) % 4, 0);
    }
    // Twelve bytes that must come first: the order byte, three of padding, the serial and the
    // count. The count is taken on trust from the caller, which lets a test state a wrong one.
    void header(std::uint32_t count) {
        number(mostSignificantFirst ? 1 : 0, 1);
        number(0, 3);
        number(7, 4); // the manager's serial
        number(count, 4);
    }
    // Starts a setting; its value must follow at once. Types here are 0 for a number, 1 for a text
    // and 2 for a colour.
    void settingName(int type, const std::string& name) {
        number(type, 1);
        number(0, 1);
        number(static_cast<std::uint32_t>(name.size()), 2);
        text(name);
        number(3, 4); // the last change's serial
    }
    void integer(const std::string& name, std::int32_t value) {
        settingName(0, name);
        number(static_cast<std::uint32_t>(value), 4);
    }
    void string(const std::string& name, const std::string& value) {
        settingName(1, name);
        number(static_cast<std::uint32_t>(value.size()), 4);
        text(value);
    }
    // The value is four 16-bit parts, eight bytes that a reader must step over to find the next
    // setting.
    void colour(const std::string& name) {
        settingName(2, name);
        number(0xffff, 2);
        number(0, 2);
        number(0, 2);
        number(0xffff, 2);
    }
};

// A manager's usual blob: a colour between a text and a number, names of every padding length.
Bytes soundBlob(bool mostSignificantFirst) {
    BlobWriter blob{mostSignificantFirst, {}};
    blob.header(4);
    blob.string("Net/SoundThemeName", "ocean");
    blob.colour("Gtk/ColorScheme");
    blob.integer("Net/EnableEventSounds", 0);
    blob.integer("Xft/DPI", -1);
    return blob.bytes;
}

// The colour is missing on purpose. The -1 is written as 0xffffffff and must come back signed.
const XSettings kSoundSettings{
    {"Net/SoundThemeName", std::string("ocean")}, {"Net/EnableEventSounds", 0}, {"Xft/DPI", -1}};

TEST(XSettingsTest, ReadsTextsAndNumbersInEitherByteOrderAndLeavesColoursOut) {
    EXPECT_EQ(parseXSettings(soundBlob(false)), kSoundSettings);
    EXPECT_EQ(parseXSettings(soundBlob(true)), kSoundSettings);
}

TEST(XSettingsTest, ABlobCutShortAnywhereGivesNothing) {
    const Bytes whole = soundBlob(false);
    // Stops one byte short of the whole blob. Even a cut inside the last value must drop the
    // settings already read before it.
    for (std::size_t length = 0; length < whole.size(); ++length) {
        const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_TRUE(parseXSettings(cut).empty()) << "cut at " << length;
    }
}

TEST(XSettingsTest, MalformedBlobsGiveNothing) {
    struct Case {
        const char* what;
        Bytes blob;
    };
    // Type 3 is one past the types the writer knows; the name and the four value bytes are
    // otherwise well formed.
    BlobWriter unknownType;
    unknownType.header(1);
    unknownType.settingName(3, "Net/SoundThemeName");
    unknownType.number(0, 4);
    BlobWriter tooMany;
    tooMany.header(2);
    tooMany.integer("Net/EnableEventSounds", 1);
    BlobWriter hugeText;
    hugeText.header(1);
    hugeText.settingName(1, "Net/SoundThemeName");
    // So near the top of 32 bits that adding an offset of 16 or more would wrap to a small number
    // and seem to fit.
    hugeText.number(0xfffffff0, 4);
    Bytes badOrder = soundBlob(false);
    // Overwrites the order byte of an otherwise good blob, which holds 0 or 1.
    badOrder[0] = 'l';
    for (const Case& c : {Case{"an unknown type", unknownType.bytes},
                          Case{"more settings counted than held", tooMany.bytes},
                          Case{"a text longer than the blob", hugeText.bytes},
                          Case{"a byte order X does not know", badOrder}})
        EXPECT_TRUE(parseXSettings(c.blob).empty()) << c.what;
}

// A valid blob without settings and a refused one give the same empty result, so a caller can't
// tell them apart by it.
TEST(XSettingsTest, NoSettingsIsAnEmptyList) {
    BlobWriter blob;
    blob.header(0);
    EXPECT_TRUE(parseXSettings(blob.bytes).empty());
}

} // namespace
