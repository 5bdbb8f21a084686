// Where the keyboard focus goes and which keys reach the ride, in mouse and keyboard mode.
#include "tests/widget/GameWindowTest.h"

#include <QAbstractButton>

namespace {

// The names are object names, the form in which control() finds a widget and focusName() reports
// one.
struct FocusStep {
    const char* from;
    Qt::Key key;
    const char* to;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the struct's namespace;
// without it a failing case is described by its raw bytes.
void PrintTo(const FocusStep& step, std::ostream* out) {
    *out << step.from << " + key 0x" << std::hex << step.key << " -> " << step.to;
}

// GameWindowTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class FocusStepTest : public GameWindowTest, public ::testing::WithParamInterface<FocusStep> {};

} // namespace

TEST_F(GameWindowTest, TheFocusStartsOnTheUpButton) {
    EXPECT_EQ(focusName(), "Button1");
}

TEST_P(FocusStepTest, KeysMoveTheFocusAmongThePanelsControls) {
    const FocusStep step = GetParam();
    // Set directly, so that each case starts at its own control and tests a single step.
    control(step.from)->setFocus(Qt::OtherFocusReason);
    press(step.key);
    EXPECT_EQ(focusName(), step.to);
}

// The arrows walk all six controls in tab order, right and down forward, left and up back, and
// wrap around; Tab walks only the four push buttons.
INSTANTIATE_TEST_SUITE_P(ArrowsAndTab, FocusStepTest,
                         ::testing::Values(FocusStep{"Button1", Qt::Key_Right, "Button2"},
                                           FocusStep{"Button2", Qt::Key_Down, "Button3"},
                                           FocusStep{"Button4", Qt::Key_Right, "Panel1"},
                                           FocusStep{"Panel1", Qt::Key_Down, "Panel2"},
                                           FocusStep{"Panel2", Qt::Key_Right, "Button1"},
                                           FocusStep{"Panel1", Qt::Key_Left, "Button4"},
                                           FocusStep{"Button1", Qt::Key_Up, "Panel2"},
                                           FocusStep{"Button3", Qt::Key_Left, "Button2"},
                                           FocusStep{"Button1", Qt::Key_Tab, "Button2"},
                                           FocusStep{"Button4", Qt::Key_Tab, "Button1"},
                                           FocusStep{"Button1", Qt::Key_Backtab, "Button4"},
                                           FocusStep{"Panel2", Qt::Key_Tab, "Button1"}));

TEST_F(GameWindowTest, InMouseModeTheRideKeysOnlyMoveTheFocus) {
    // The digits carry the keypad modifier, without which they are not ride keys even in keyboard
    // mode.
    for (Qt::Key key : {Qt::Key_Right, Qt::Key_Up, Qt::Key_Left, Qt::Key_Down, Qt::Key_Shift,
                        Qt::Key_8, Qt::Key_6})
        press(key, key == Qt::Key_8 || key == Qt::Key_6 ? Qt::KeypadModifier : Qt::NoModifier);
    EXPECT_EQ(form.Image6.Left, 16);
    EXPECT_EQ(form.Image6.Top, 24);
    EXPECT_EQ(form.ride.speed, 0);
    // Shift would have braked, and braking at 0 stops the drive timer.
    EXPECT_TRUE(form.Timer1.Enabled());
}

// Each press moves the ride one column of 30 to the right, from 16 to 46, 76 and 106, and the
// focus stays put for the next.
TEST_F(GameWindowTest, EnterKeypadEnterAndSpacePressTheFocusedPushButton) {
    control("Button3")->setFocus(Qt::OtherFocusReason);
    press(Qt::Key_Return);
    EXPECT_EQ(form.Image6.Left, 46);
    press(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(form.Image6.Left, 76);
    press(Qt::Key_Space);
    EXPECT_EQ(form.Image6.Left, 106);
    EXPECT_EQ(focusName(), "Button3");
}

// pressRepeated sends one press and five auto-repeats before the release, yet the ride moves one
// column for each key: 16 to 46 by Enter, 46 to 76 by Space.
TEST_F(GameWindowTest, AHeldEnterOrSpacePressesAPushButtonOnce) {
    control("Button3")->setFocus(Qt::OtherFocusReason);
    pressRepeated(Qt::Key_Return, 5);
    EXPECT_EQ(form.Image6.Left, 46);
    pressRepeated(Qt::Key_Space, 5);
    EXPECT_EQ(form.Image6.Left, 76);
}

TEST_F(GameWindowTest, EnterAndSpaceDoNothingOnAPad) {
    // At 5 km/h a change in either direction would show; at 0 braking could not lower the speed.
    form.handle([this] { form.up(); });
    for (const char* pad : {"Panel1", "Panel2"}) {
        control(pad)->setFocus(Qt::OtherFocusReason);
        press(Qt::Key_Return);
        press(Qt::Key_Enter, Qt::KeypadModifier);
        press(Qt::Key_Space);
        EXPECT_EQ(focusName(), pad);
    }
    EXPECT_EQ(form.ride.speed, 5);
}

namespace {

struct RideKey {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int speed; // after one press from 10 km/h
    int left;  // after one press from column 46
    int top;   // after one press from the lower lane
};

// std::hex stays set on the stream, so the modifiers come out in hexadecimal as well.
void PrintTo(const RideKey& key, std::ostream* out) {
    *out << "key 0x" << std::hex << key.key << " modifiers 0x" << key.modifiers.toInt();
}

class KeyboardModeTest : public GameWindowTest, public ::testing::WithParamInterface<RideKey> {};

constexpr auto kNone = Qt::NoModifier;
constexpr auto kPad = Qt::KeypadModifier;

} // namespace

TEST_P(KeyboardModeTest, EveryRideKeyReachesTheKeyHandler) {
    chooseKeyboardMode();
    // Two calls of up() give 10 km/h and migi() moves from column 16 to 46, so a step either way
    // shows: 15 or 5 km/h, column 76 or 16. In the lower lane only a move up shows; Down leaves
    // the top at 24, just as an ignored key does.
    form.handle([this] {
        form.up();
        form.up();
        form.migi();
    });
    const RideKey key = GetParam();
    press(key.key, key.modifiers);
    EXPECT_EQ(form.ride.speed, key.speed);
    EXPECT_EQ(form.Image6.Left, key.left);
    EXPECT_EQ(form.Image6.Top, key.top);
}

// The key map by virtual-key meaning; Ctrl held with a key changes nothing.
INSTANTIATE_TEST_SUITE_P(
    KeyMap, KeyboardModeTest,
    ::testing::Values(
        RideKey{Qt::Key_Return, kNone, 15, 46, 24}, RideKey{Qt::Key_Enter, kPad, 15, 46, 24},
        RideKey{Qt::Key_Return, Qt::ControlModifier, 15, 46, 24},
        RideKey{Qt::Key_Shift, kNone, 5, 46, 24}, RideKey{Qt::Key_Space, kNone, 5, 46, 24},
        RideKey{Qt::Key_Left, kNone, 10, 16, 24},
        RideKey{Qt::Key_Right, Qt::ControlModifier, 10, 76, 24},
        RideKey{Qt::Key_Up, kNone, 10, 46, 0}, RideKey{Qt::Key_Down, kNone, 10, 46, 24},
        RideKey{Qt::Key_4, kPad, 10, 16, 24}, RideKey{Qt::Key_6, kPad, 10, 76, 24},
        RideKey{Qt::Key_8, kPad, 10, 46, 0}, RideKey{Qt::Key_2, kPad, 10, 46, 24},
        // The digits above the letters are not the pad's.
        RideKey{Qt::Key_4, kNone, 10, 46, 24}, RideKey{Qt::Key_8, kNone, 10, 46, 24},
        // Their shifted signs share the arrows' key codes in the toolkit's numbering.
        RideKey{Qt::Key_Percent, kNone, 10, 46, 24}, RideKey{Qt::Key_Ampersand, kNone, 10, 46, 24},
        RideKey{Qt::Key_A, kNone, 10, 46, 24}));

TEST_F(GameWindowTest, KeyboardModeHidesThePanelAndGivesTheWindowTheFocus) {
    chooseKeyboardMode();
    EXPECT_TRUE(control("Panel3")->isHidden());
    EXPECT_EQ(focusName(), "Form1");
    // The hidden up button would still answer Space if it had kept the focus.
    press(Qt::Key_Space);
    // Two signs that Space reached the ride: the lane is still the lower one, so the up button was
    // not pressed, and the drive timer is off, which braking at 0 causes.
    EXPECT_EQ(form.Image6.Top, 24);
    EXPECT_FALSE(form.Timer1.Enabled());
}

TEST_F(GameWindowTest, AHeldKeyRepeatsInKeyboardMode) {
    chooseKeyboardMode();
    pressRepeated(Qt::Key_Return, 3);
    // One press and three repeats: 4 × 5 km/h.
    EXPECT_EQ(form.ride.speed, 20);
    pressRepeated(Qt::Key_Right, 2);
    // Three presses in all: 16 + 3 × 30.
    EXPECT_EQ(form.Image6.Left, 106);
}

TEST_F(GameWindowTest, BackInMouseModeTheKeysSteerUntilAPushButtonIsClicked) {
    chooseKeyboardMode();
    chooseMouseMode();
    EXPECT_FALSE(control("Panel3")->isHidden());
    // Choosing mouse mode shows the panel again but leaves the focus off its controls, so Right
    // still steers, from 16 to 46.
    press(Qt::Key_Right);
    EXPECT_EQ(form.Image6.Left, 46);

    QTest::mouseClick(control("Button4"), Qt::LeftButton);
    EXPECT_EQ(focusName(), "Button4");
    // Button4 now has the focus, so the same key walks on to Panel1 and the column stays at 46.
    press(Qt::Key_Right);
    EXPECT_EQ(form.Image6.Left, 46);
    EXPECT_EQ(focusName(), "Panel1");
}

TEST_F(GameWindowTest, BackInMouseModeTheFocusReturnsToTheUpButtonWhenTheWindowIsActivatedAgain) {
    chooseKeyboardMode();
    chooseMouseMode();
    // A failed ASSERT inside the helper returns only from the helper; this macro ends the test as
    // well.
    ASSERT_NO_FATAL_FAILURE(activateAgain());
    EXPECT_EQ(focusName(), "Button1");
}

TEST_F(GameWindowTest, InKeyboardModeTheWindowKeepsTheFocusWhenActivatedAgain) {
    chooseKeyboardMode();
    ASSERT_NO_FATAL_FAILURE(activateAgain());
    EXPECT_EQ(focusName(), "Form1");
    // Beyond the focus name, the move from 16 to 46 shows that keys still reach the ride.
    press(Qt::Key_Right);
    EXPECT_EQ(form.Image6.Left, 46);
}
