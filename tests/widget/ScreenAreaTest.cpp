// Where the window's frame goes on a screen that cannot hold it at the design position.
#include "window/plain/ScreenArea.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* name;
    QPoint design;
    QSize frame;
    QRect area;
    QPoint expected;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class InsideArea : public testing::TestWithParam<Case> {};

TEST_P(InsideArea, theFrameMovesJustEnoughToLieInsideTheArea) {
    EXPECT_EQ(insideArea(GetParam().design, GetParam().frame, GetParam().area),
              GetParam().expected);
}

const QRect kScreen{0, 0, 1024, 768};
// A second monitor to the left of the first, with a panel along its top.
const QRect kLeftMonitor{-1280, 32, 1280, 992};

INSTANTIATE_TEST_SUITE_P(
    Screens, InsideArea,
    testing::Values(
        Case{"fits where it is", {361, 276}, {248, 240}, kScreen, {361, 276}},
        Case{"fits exactly", {776, 528}, {248, 240}, kScreen, {776, 528}},
        Case{"twice the size on a small screen", {361, 276}, {496, 480}, {0, 0, 512, 384}, {16, 0}},
        Case{"off the right edge only", {900, 100}, {248, 240}, kScreen, {776, 100}},
        Case{"above the panel of another monitor", {-400, 0}, {248, 240}, kLeftMonitor, {-400, 32}},
        Case{"larger than the area", {361, 276}, {2000, 1000}, kScreen, {0, 0}}));

} // namespace
