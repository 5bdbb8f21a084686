/*
 * Checks which command lines get a text answer and which give none, so that the game starts. Each
 * case's arguments go through a helper that adds a program path and a fixed version, then calls
 * the function under test. The parameterized test compares whether there is an answer and how it
 * begins; a separate test compares the version answer in full.
 */
#include "entry/CommandLine.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

std::optional<std::string> answerFor(std::vector<const char*> arguments) {
    // Takes the place of argv[0]. The answers say "piko" although this is a full path.
    arguments.insert(arguments.begin(), "/usr/libexec/piko/piko");
    return commandLineAnswer(static_cast<int>(arguments.size()), arguments.data(), "7.3");
}

struct Case {
    std::vector<const char*> arguments;
    // Only the beginning of the answer, so the help text can grow without changing the cases;
    // empty where no answer is expected.
    std::optional<std::string> answerStart;
};

// Names each case by its arguments in the test list.
void PrintTo(const Case& c, std::ostream* out) {
    *out << "piko";
    for (const char* argument : c.arguments)
        *out << ' ' << argument;
}

class CommandLineAnswers : public testing::TestWithParam<Case> {};

TEST_P(CommandLineAnswers, theFirstQuestionIsAnsweredAndAnythingElseStartsTheGame) {
    const auto answer = answerFor(GetParam().arguments);
    // Must stop the test on a mismatch, because the next step dereferences the expected beginning
    // whenever there is an answer.
    ASSERT_EQ(answer.has_value(), GetParam().answerStart.has_value());
    if (answer) {
        // With a start position of 0, `rfind` tries the beginning alone, so 0 means the answer
        // starts with the expected text.
        EXPECT_EQ(answer->rfind(*GetParam().answerStart, 0), 0u) << *answer;
    }
}

INSTANTIATE_TEST_SUITE_P(Arguments, CommandLineAnswers,
                         testing::Values(Case{{}, std::nullopt}, Case{{"--version"}, "piko 7.3\n"},
                                         Case{{"--help"}, "Usage: piko [--help | --version]\n"},
                                         Case{{"-platform", "xcb", "--version"}, "piko 7.3\n"},
                                         Case{{"--version", "--help"}, "piko 7.3\n"},
                                         Case{{"--help", "--version"}, "Usage: piko"},
                                         // Near misses are the toolkit's, as are its own options.
                                         Case{{"-version"}, std::nullopt},
                                         Case{{"--helpme"}, std::nullopt},
                                         Case{{"-h"}, std::nullopt},
                                         Case{{"-platform", "offscreen"}, std::nullopt}));

// The cases above would let extra text after the version pass; this comparison is exact.
TEST(CommandLine, theVersionIsTheWholeLine) {
    EXPECT_EQ(answerFor({"--version"}), "piko 7.3\n");
}

} // namespace
