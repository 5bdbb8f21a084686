/*
 * Checks the two halves of startup notification. The message that ends a launch is built from an
 * id as a list of fixed pieces; the test joins them again and compares the bytes with the expected
 * text, its quoting and its padding. The id itself is taken from the process environment, which
 * the last test sets and then finds emptied.
 */
#include "platform/qt/StartupNotification.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>

namespace {

struct Case {
    std::string id;
    std::string message; // as the launcher reads it, up to its NUL
    // The message and its NUL, rounded up to pieces of 20 bytes: the launcher case has 11 + 37 + 1
    // = 49 bytes and so takes three.
    std::size_t pieces;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << "id '" << c.id << "'";
}

class StartupRemoveMessage : public testing::TestWithParam<Case> {};

TEST_P(StartupRemoveMessage, isTheQuotedIdEndedByANulInWholePiecesPaddedWithNuls) {
    const auto pieces = startupRemovePieces(GetParam().id);
    ASSERT_EQ(pieces.size(), GetParam().pieces);
    std::string bytes;
    for (const auto& piece : pieces)
        bytes.append(piece.data(), piece.size());
    const std::string& message = GetParam().message;
    EXPECT_EQ(bytes.substr(0, message.size()), message);
    // An empty tail would pass here too, so the piece count has to prove the NUL: the message for
    // 123456789 has 20 bytes and would fit one piece without it, not the two expected.
    EXPECT_EQ(bytes.find_first_not_of('\0', message.size()), std::string::npos)
        << "no NUL after the message, or more after the padding";
}

INSTANTIATE_TEST_SUITE_P(
    Ids, StartupRemoveMessage,
    testing::Values(Case{"abc", "remove: ID=abc", 1},
                    // Message and NUL fill one piece exactly; one byte more takes a second.
                    Case{"12345678", "remove: ID=12345678", 1},
                    Case{"123456789", "remove: ID=123456789", 2},
                    Case{"launcher-1024-host-piko-0_TIME5190873", //
                         "remove: ID=launcher-1024-host-piko-0_TIME5190873", 3},
                    Case{"a b", "remove: ID=\"a b\"", 1},
                    Case{"say \"hi\"", "remove: ID=\"say \\\"hi\\\"\"", 2},
                    Case{"back\\slash", "remove: ID=\"back\\\\slash\"", 2}));

// Nothing the process starts later finds either launch id, nor does the toolkit.
TEST(StartupId, isTakenOutOfTheEnvironmentWithWaylandsToken) {
    ::setenv("DESKTOP_STARTUP_ID", "launch-7_TIME42", 1);
    ::setenv("XDG_ACTIVATION_TOKEN", "token-7", 1);
    EXPECT_EQ(takeStartupId(), "launch-7_TIME42");
    EXPECT_EQ(std::getenv("DESKTOP_STARTUP_ID"), nullptr);
    EXPECT_EQ(std::getenv("XDG_ACTIVATION_TOKEN"), nullptr);
    // The first call removed the variable, so a second finds no id and gives an empty string.
    EXPECT_EQ(takeStartupId(), "");
}

} // namespace
