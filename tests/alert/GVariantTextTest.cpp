// Values as the gsettings tool prints them.
#include "sound/alert/GVariantText.h"

#include <gtest/gtest.h>

namespace {

TEST(GVariantTextTest, AStringIsReadFromEitherQuoteWithItsEscapes) {
    struct Case {
        const char* text;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"'freedesktop'", "freedesktop"},
        {"''", ""},
        {"\"it's\"", "it's"},
        {R"('a \'b\' \\ c')", R"(a 'b' \ c)"},
        {R"("say \"hi\"")", R"(say "hi")"},
        {R"('tab\there\nnext')", "tab\there\nnext"},
        {R"('\a\b\f\r\v')", "\a\b\f\r\v"},
        {R"('caf\u00e9')", "caf\u00e9"},
        {R"('\U0001f431')", "\U0001f431"},
        {"'日本'", "日本"},
        {"freedesktop", {}},
        {"'unclosed", {}},
        {"'", {}},
        {"'a' 'b'", {}},
        {"'a'x", {}},
        {R"('bad \q')", {}},
        {R"('short \u00e')", {}},
        {R"('surrogate \ud800')", {}},
        {R"('beyond \U00110000')", {}},
        {R"('ends in \')", {}},
        {"true", {}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gvariantString(c.text), c.expected) << c.text;
}

TEST(GVariantTextTest, ABooleanIsTrueOrFalseAlone) {
    struct Case {
        const char* text;
        std::optional<bool> expected;
    };
    // The match is exact: no trimming, no other case, no numbers. A quoted 'true' is a string, not
    // a boolean.
    const Case cases[] = {
        {"true", true}, {"false", false}, {"'true'", {}}, {"True", {}},
        {"1", {}},      {"true ", {}},    {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gvariantBoolean(c.text), c.expected) << c.text;
}

} // namespace
