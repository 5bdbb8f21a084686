// The conversion of a best-time line: what is a number, what is not, and the error's text.
#include "platform/StrToInt.h"
#include "tests/records/ErrorText.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct Conversion {
    std::string text;
    // An `optional` keeps "not a number" apart from a converted 0, which is a valid value.
    std::optional<std::int32_t> value; // nothing: not a number
};

// The quotes make leading and trailing spaces visible in a failure.
void PrintTo(const Conversion& c, std::ostream* os) {
    *os << "'" << c.text << "'";
}

class TextToNumber : public ::testing::TestWithParam<Conversion> {};

TEST_P(TextToNumber, GivesTheValueOrNotANumber) {
    EXPECT_EQ(parseInt32(GetParam().text), GetParam().value) << "'" << GetParam().text << "'";
}

constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
constexpr auto kMax = std::numeric_limits<std::int32_t>::max();

// Leading spaces are skipped, but a tab, a trailing space or a space after the sign is refused.
// Hexadecimal may fill all 32 bits and is read as a signed pattern, so $FFFFFFFF is -1, while
// decimal must fit the signed range: 2147483648 is refused although $80000000 is accepted. Leading
// zeros do not count as overflow, and a sign goes before the prefix, not after it.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextToNumber,
    ::testing::Values(
        Conversion{"0", 0}, Conversion{" 42", 42}, Conversion{"   42", 42}, Conversion{"+7", 7},
        Conversion{"-3", -3}, Conversion{" -0", 0}, Conversion{"007", 7}, Conversion{"$1F", 31},
        Conversion{"$1f", 31}, Conversion{"0x10", 16}, Conversion{"0X10", 16},
        Conversion{"-$10", -16}, Conversion{"+0x7FFFFFFF", kMax}, Conversion{"$80000000", kMin},
        Conversion{"$FFFFFFFF", -1}, Conversion{"$000000001F", 31}, Conversion{"2147483647", kMax},
        Conversion{"-2147483648", kMin}, Conversion{"", {}}, Conversion{" ", {}},
        Conversion{"-", {}}, Conversion{"+", {}}, Conversion{"12 ", {}}, Conversion{"1 2", {}},
        Conversion{"- 5", {}}, Conversion{"+-1", {}}, Conversion{"\t5", {}}, Conversion{"abc", {}},
        Conversion{"12abc", {}}, Conversion{"2147483648", {}}, Conversion{"-2147483649", {}},
        Conversion{"99999999999999999999", {}}, Conversion{"$", {}}, Conversion{"0x", {}},
        Conversion{"0x1G", {}}, Conversion{"$-1", {}}, Conversion{"$100000000", {}},
        Conversion{"x10", {}}, Conversion{"1.5", {}}));

TEST(StrToInt, GivesTheValueOfANumber) {
    EXPECT_EQ(StrToInt(" -250"), -250);
}

TEST(StrToInt, FailsWithTheTextOfTheLineDecodedForTheScreen) {
    // The exception's text has no full stop; the form's handler adds it when it shows the error.
    EXPECT_EQ(errorText([] { StrToInt("abc"); }), "'abc' は数値ではありません");
    EXPECT_EQ(errorText([] { StrToInt(""); }), "'' は数値ではありません");
    // The four bytes are two Shift-JIS characters and must reach the message as UTF-8.
    EXPECT_EQ(errorText([] { StrToInt("\x82\xa0\x82\xa2"); }), "'あい' は数値ではありません");
}

} // namespace
