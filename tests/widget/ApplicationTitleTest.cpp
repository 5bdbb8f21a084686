/*
 * Runs applicationTitle over a table of executable paths and compares each result with the title
 * expected for it.
 */
#include "window/ApplicationTitle.h"

#include <gtest/gtest.h>

namespace {

struct TitleCase {
    const char* executable;
    const char* title;
};

class ApplicationTitleTest : public ::testing::TestWithParam<TitleCase> {};

} // namespace

TEST_P(ApplicationTitleTest, IsTheFileNameUpToItsFirstDotWithTheLettersAfterTheFirstInLowerCase) {
    EXPECT_EQ(applicationTitle(QString::fromUtf8(GetParam().executable)),
              QString::fromUtf8(GetParam().title));
}

// The cut is at the first dot of the file name, so PiKo.Game.bin gives Piko, while the dot in the
// folder my.games cuts nothing. Lower case also reaches letters beyond ASCII.
INSTANTIATE_TEST_SUITE_P(Names, ApplicationTitleTest,
                         ::testing::Values(TitleCase{"/usr/games/piko", "piko"},
                                           TitleCase{"PIKO.EXE", "Piko"},
                                           TitleCase{"./build/PiKo.Game.bin", "Piko"},
                                           TitleCase{"/opt/my.games/piko", "piko"},
                                           TitleCase{"ÉCOLE", "École"},
                                           TitleCase{"piko2GO", "piko2go"}));
