// Best-time lines are code page 932 bytes; captions and error texts show them as UTF-8.
#include "platform/AnsiText.h"

#include <gtest/gtest.h>

namespace {

struct Decoding {
    const char* name;
    // A std::string and not a C string, because the case with a NUL inside would otherwise end at
    // it.
    std::string bytes;
    std::string text;
};

void PrintTo(const Decoding& c, std::ostream* os) {
    *os << c.name;
}

class AnsiToUtf8 : public ::testing::TestWithParam<Decoding> {};

TEST_P(AnsiToUtf8, DecodesEveryByteAndReplacesWhatDoesNotDecode) {
    EXPECT_EQ(ansiToUtf8(GetParam().bytes), GetParam().text);
}

using namespace std::string_literals;

// Some literals are split because an escape would swallow the next character: \xa0 followed by b
// reads as one hex number, \0 followed by 2 as one octal one. A space cannot be the second byte of
// a pair, so after a lone lead byte it is kept and only the lead byte is replaced.
INSTANTIATE_TEST_SUITE_P(
    Bytes, AnsiToUtf8,
    ::testing::Values(Decoding{"Empty", "", ""}, Decoding{"Ascii", "120 $1F", "120 $1F"},
                      Decoding{"DoubleByte", "\x82\xa0\x8b\x4c\x98\x5e", "あ記録"},
                      Decoding{"HalfWidthKatakana", "\xb1", "ｱ"},
                      Decoding{"UndefinedByte",
                               "a\xa0"
                               "b\xff",
                               "a\uFFFDb\uFFFD"},
                      Decoding{"LeadByteAtTheEnd", "7\x82", "7\uFFFD"},
                      Decoding{"LeadByteWithoutItsPartner", "\x82 1", "\uFFFD 1"},
                      Decoding{"NulByte",
                               "1\0"
                               "2"s,
                               "1\uFFFD2"}),
    [](const auto& info) { return std::string(info.param.name); });

// The 1500 bytes become 3000 in UTF-8. As the pattern is three bytes long, a step of a
// power-of-two size would end at shifting places in it, also between the two bytes of a character.
TEST(AnsiToUtf8, DecodesATextLongerThanOneConversionStepWhole) {
    std::string bytes, text;
    for (int i = 0; i < 500; ++i) {
        bytes += "\x82\xa0\xff";
        text += "あ\uFFFD";
    }
    EXPECT_EQ(ansiToUtf8(bytes), text);
}

} // namespace
