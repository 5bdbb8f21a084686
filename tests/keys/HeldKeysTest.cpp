// Which held key repeats, on the virtual clock: the keys are physical keys, each its scan code and
// the code its press reported.
#include "window/keys/HeldKeys.h"
#include "platform/scripted/VirtualScheduler.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int kShiftCode = 1;
constexpr int kReturnCode = 2;
constexpr int kUpCode = 3;
constexpr int kDigit8Code = 4;

constexpr PhysicalKey kLeftShift{50, kShiftCode};
constexpr PhysicalKey kRightShift{62, kShiftCode};
constexpr PhysicalKey kReturn{36, kReturnCode};

struct HeldKeysFixture : ::testing::Test {
    VirtualScheduler clock;
    std::vector<std::int64_t> shiftRepeats;
    HeldKeys keys{clock, RepeatTiming{400, 25}, [this] { shiftRepeats.push_back(clock.now()); }};

    KeyEvent event(const PhysicalKey& key, bool autoRepeat) const {
        return KeyEvent{.key = key,
                        .time = std::uint64_t(clock.now()),
                        .isShift = key.keyCode == kShiftCode,
                        .autoRepeat = autoRepeat};
    }
    bool press(const PhysicalKey& key) { return keys.pressed(event(key, false)); }
    // The keyboard's own repeat of a held key, as the toolkit marks it.
    bool keyboardRepeat(const PhysicalKey& key) { return keys.pressed(event(key, true)); }
    void letGo(const PhysicalKey& key) { keys.released(event(key, false)); }
};

TEST_F(HeldKeysFixture, AHeldShiftRepeatsAfterTheDelayUntilItIsLetGo) {
    EXPECT_TRUE(press(kLeftShift));
    clock.advance(450);
    letGo(kLeftShift);
    clock.advance(1000);
    EXPECT_EQ(shiftRepeats, (std::vector<std::int64_t>{400, 425, 450}));
}

TEST_F(HeldKeysFixture, ShiftPressedLastTakesTheRepeatOverFromAKeyStillHeld) {
    press(kReturn);
    clock.advance(500);
    EXPECT_TRUE(keyboardRepeat(kReturn));
    EXPECT_TRUE(press(kLeftShift));
    clock.advance(425);
    // The keyboard goes on repeating Return, which Shift has taken the repeat from.
    EXPECT_FALSE(keyboardRepeat(kReturn));
    EXPECT_EQ(shiftRepeats, (std::vector<std::int64_t>{900, 925}));
    letGo(kLeftShift);
    EXPECT_TRUE(keyboardRepeat(kReturn));
}

// As an X server sends its repeats: a release and a press at one time, which the toolkit may have
// left unmarked.
TEST_F(HeldKeysFixture, AReleaseAndAPressOfTheKeyAtOneTimeAreTheKeyboardsRepeat) {
    press(kReturn);
    clock.advance(500);
    press(kLeftShift);
    clock.advance(410);
    letGo(kReturn);
    EXPECT_FALSE(press(kReturn));
    letGo(kReturn);
    clock.advance(1);
    // Return let go and pressed anew: it takes the repeat over.
    EXPECT_TRUE(press(kReturn));
    clock.advance(1000);
    EXPECT_EQ(shiftRepeats, (std::vector<std::int64_t>{900}));
}

TEST_F(HeldKeysFixture, AnotherKeysPressAtTheTimeOfAReleaseIsNoRepeat) {
    press(kLeftShift);
    clock.advance(300);
    letGo(kLeftShift);
    press(kRightShift);
    clock.advance(400);
    EXPECT_EQ(shiftRepeats, (std::vector<std::int64_t>{700}));
}

TEST_F(HeldKeysFixture, AKeyPressedAfterShiftEndsItsRepeatsForGood) {
    press(kLeftShift);
    clock.advance(425);
    EXPECT_TRUE(press(kReturn));
    EXPECT_TRUE(keyboardRepeat(kReturn));
    letGo(kReturn);
    clock.advance(1000);
    EXPECT_EQ(shiftRepeats, (std::vector<std::int64_t>{400, 425}));
}

struct ModifierChange {
    const char* name;
    PhysicalKey pressed;
    PhysicalKey released;
};

void PrintTo(const ModifierChange& change, std::ostream* out) {
    *out << change.name;
}

class ModifierChangeTest : public HeldKeysFixture,
                           public ::testing::WithParamInterface<ModifierChange> {};

// Shift goes down, then the key; Shift comes up before the key, whose release then reports
// another code than its press.
TEST_P(ModifierChangeTest, ALaterHeldShiftStillRepeats) {
    press(kLeftShift);
    press(GetParam().pressed);
    letGo(kLeftShift);
    letGo(GetParam().released);
    clock.advance(1000);
    ASSERT_TRUE(shiftRepeats.empty());
    press(kLeftShift);
    clock.advance(425);
    EXPECT_EQ(shiftRepeats, (std::vector<std::int64_t>{1400, 1425}));
}

INSTANTIATE_TEST_SUITE_P(
    KeypadEight, ModifierChangeTest,
    ::testing::Values(ModifierChange{"ByScanCode", {80, kUpCode}, {80, kDigit8Code}},
                      ModifierChange{"Synthetic", {0, kUpCode}, {0, kDigit8Code}}),
    [](const ::testing::TestParamInfo<ModifierChange>& info) { return info.param.name; });

struct Sameness {
    PhysicalKey a;
    PhysicalKey b;
    bool same;
};

TEST(PhysicalKeyTest, IsTheScanCodeOrWithoutOneTheKeyCode) {
    const Sameness cases[] = {
        {{80, kUpCode}, {80, kDigit8Code}, true}, {{80, kUpCode}, {88, kUpCode}, false},
        {{0, kUpCode}, {0, kUpCode}, true},       {{0, kUpCode}, {0, kDigit8Code}, false},
        {{80, kUpCode}, {0, kUpCode}, false},     {{0, kUpCode}, {80, kUpCode}, false},
    };
    for (const Sameness& c : cases)
        EXPECT_EQ(c.a == c.b, c.same)
            << c.a.scanCode << "/" << c.a.keyCode << " and " << c.b.scanCode << "/" << c.b.keyCode;
}

TEST_F(HeldKeysFixture, OnlyLettingGoOfTheShiftKeyThatRepeatsEndsTheRepeats) {
    press(kLeftShift);
    clock.advance(100);
    press(kRightShift);
    letGo(kLeftShift);
    clock.advance(425);
    letGo(kRightShift);
    clock.advance(1000);
    EXPECT_EQ(shiftRepeats, (std::vector<std::int64_t>{500, 525}));
}

TEST_F(HeldKeysFixture, AKeyboardThatRepeatsShiftItselfIsNotRepeatedTwice) {
    press(kLeftShift);
    clock.advance(300);
    EXPECT_TRUE(keyboardRepeat(kLeftShift));
    clock.advance(1000);
    EXPECT_TRUE(shiftRepeats.empty());
}

TEST_F(HeldKeysFixture, ForgettingTheKeysEndsTheRepeatsAndLetsTheKeyboardsActAgain) {
    press(kReturn);
    press(kLeftShift);
    clock.advance(425);
    keys.forget();
    clock.advance(1000);
    EXPECT_EQ(shiftRepeats, (std::vector<std::int64_t>{400, 425}));
    EXPECT_TRUE(keyboardRepeat(kReturn));
}

} // namespace
