// A held Shift brakes on and on in keyboard mode, although the keyboard repeats no modifier key:
// real key events through the window system, the repeats on the virtual clock.
#include "tests/widget/GameWindowTest.h"
#include "window/BoxDialog.h"

#include <functional>

namespace {

constexpr int kDelay = kTestRepeat.delayMs;
constexpr int kInterval = kTestRepeat.intervalMs;

class HeldShiftTest : public GameWindowTest {
protected:
    // Keyboard mode at full speed, on a ride reset as after start-up, far from its arrival. Every
    // test stays within the first second of the ride, before the first clock tick could bring a
    // cat or the police car on.
    void SetUp() override {
        GameWindowTest::SetUp();
        form.handle([this] { form.shoki(); });
        chooseKeyboardMode();
        form.handle([this] {
            for (int i = 0; i < 12; ++i)
                form.up();
        });
        ASSERT_EQ(form.ride.speed, 60);
    }

public:
    // One key event as the window system reports it, with the modifiers that are down, and no
    // extra presses for them.
    void hold(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::simulateEvent(window.windowHandle(), true, key, modifiers, QString(), false);
    }
    void letGo(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::simulateEvent(window.windowHandle(), false, key, modifiers, QString(), false);
    }
    // The keyboard's own repeat of a held key.
    void keyboardRepeat(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::simulateEvent(window.windowHandle(), true, key, modifiers, QString(), true);
    }
    // A key event with the scan code of the physical key, as a keyboard reports it.
    void send(QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers modifiers, quint32 scanCode,
              ulong time = 0) {
        QKeyEvent event(type, key, modifiers, scanCode, 0, 0);
        event.setTimestamp(time);
        QApplication::sendEvent(QApplication::focusWidget(), &event);
    }
    void handlerOpensABox() {
        form.handle([this] { recordedBoxes.show("box"); });
    }

protected:
    void wait(int ms) { world.scheduler.advance(ms); }
};

TEST_F(HeldShiftTest, BrakesFromSixtyToZeroAtTheGivenDelayAndRate) {
    hold(Qt::Key_Shift);
    EXPECT_EQ(form.ride.speed, 55);
    wait(kDelay - 1);
    EXPECT_EQ(form.ride.speed, 55);
    wait(1);
    EXPECT_EQ(form.ride.speed, 50);
    wait(kInterval);
    EXPECT_EQ(form.ride.speed, 45);
    wait(9 * kInterval);
    EXPECT_EQ(form.ride.speed, 0);
    EXPECT_EQ(form.Label1.Caption, "時速0キロ");
    EXPECT_FALSE(form.Timer1.Enabled());
    letGo(Qt::Key_Shift, Qt::ShiftModifier);
}

TEST_F(HeldShiftTest, AKeyboardThatRepeatsShiftItselfIsNotRepeatedTwice) {
    hold(Qt::Key_Shift);
    keyboardRepeat(Qt::Key_Shift, Qt::ShiftModifier);
    EXPECT_EQ(form.ride.speed, 50);
    wait(kDelay + 5 * kInterval);
    EXPECT_EQ(form.ride.speed, 50);
}

TEST_F(HeldShiftTest, ShiftPressedWhileReturnIsHeldTakesTheRepeatOver) {
    constexpr quint32 kReturnScanCode = 36;
    send(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, kReturnScanCode);
    hold(Qt::Key_Shift, Qt::ShiftModifier);
    wait(kDelay);
    EXPECT_EQ(form.ride.speed, 50);
    // The keyboard goes on repeating Return, now with Shift down: marked as repeats, and as an X
    // server sends them, a release and a press at one time that the toolkit left unmarked.
    keyboardRepeat(Qt::Key_Return, Qt::ShiftModifier);
    for (ulong time = 1000; time < 1003; ++time) {
        send(QEvent::KeyRelease, Qt::Key_Return, Qt::ShiftModifier, kReturnScanCode, time);
        send(QEvent::KeyPress, Qt::Key_Return, Qt::ShiftModifier, kReturnScanCode, time);
    }
    wait(kInterval);
    EXPECT_EQ(form.ride.speed, 45);
    letGo(Qt::Key_Shift, Qt::ShiftModifier);
    keyboardRepeat(Qt::Key_Return);
    EXPECT_EQ(form.ride.speed, 50);
}

TEST_F(HeldShiftTest, LettingGoOfTheOtherShiftKeyLeavesTheRepeatsOn) {
    constexpr quint32 kLeftShift = 50, kRightShift = 62;
    send(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier, kLeftShift);
    send(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier, kRightShift);
    send(QEvent::KeyRelease, Qt::Key_Shift, Qt::ShiftModifier, kLeftShift);
    wait(kDelay);
    EXPECT_EQ(form.ride.speed, 45);
    send(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier, kRightShift);
    wait(kDelay + 5 * kInterval);
    EXPECT_EQ(form.ride.speed, 45);
}

struct ModifierChange {
    const char* name;
    quint32 shiftScanCode;
    // The key as its press reports it, with Shift down, and as its release does, after Shift's.
    Qt::Key pressedAs;
    Qt::Key releasedAs;
    Qt::KeyboardModifiers keypad;
    quint32 scanCode;
};

void PrintTo(const ModifierChange& change, std::ostream* out) {
    *out << change.name;
}

class ModifierChangeTest : public HeldShiftTest,
                           public ::testing::WithParamInterface<ModifierChange> {};

TEST_P(ModifierChangeTest, ALaterHeldShiftStillRepeats) {
    const ModifierChange& c = GetParam();
    send(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier, c.shiftScanCode);
    send(QEvent::KeyPress, c.pressedAs, Qt::ShiftModifier | c.keypad, c.scanCode);
    send(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier, c.shiftScanCode);
    send(QEvent::KeyRelease, c.releasedAs, c.keypad, c.scanCode);
    wait(kDelay + 5 * kInterval);
    ASSERT_EQ(form.ride.speed, 55);
    send(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier, c.shiftScanCode);
    wait(kDelay);
    EXPECT_EQ(form.ride.speed, 45);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ModifierChangeTest,
    ::testing::Values(ModifierChange{"Keypad8", 50, Qt::Key_Up, Qt::Key_8, Qt::KeypadModifier, 80},
                      ModifierChange{"Digit1", 50, Qt::Key_Exclam, Qt::Key_1, Qt::NoModifier, 10},
                      ModifierChange{"Keypad8Synthetic", 0, Qt::Key_Up, Qt::Key_8,
                                     Qt::KeypadModifier, 0}),
    [](const ::testing::TestParamInfo<ModifierChange>& info) { return info.param.name; });

TEST_F(HeldShiftTest, InMouseModeShiftStaysWithThePanel) {
    chooseMouseMode();
    activateAgain();
    hold(Qt::Key_Shift);
    wait(kDelay + 5 * kInterval);
    EXPECT_EQ(form.ride.speed, 60);
}

struct Interruption {
    const char* name;
    std::function<void(HeldShiftTest&)> act;
};

void PrintTo(const Interruption& interruption, std::ostream* out) {
    *out << interruption.name;
}

class HeldShiftStopsTest : public HeldShiftTest,
                           public ::testing::WithParamInterface<Interruption> {};

// Two repeats, then the interruption; after it no further repeat comes, however long the wait.
TEST_P(HeldShiftStopsTest, TheRepeatsStop) {
    hold(Qt::Key_Shift);
    wait(kDelay + kInterval);
    ASSERT_EQ(form.ride.speed, 45);
    GetParam().act(*this);
    const int speed = form.ride.speed;
    wait(kDelay + 5 * kInterval);
    EXPECT_EQ(form.ride.speed, speed);
    EXPECT_GT(speed, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Interruptions, HeldShiftStopsTest,
    ::testing::Values(
        Interruption{"release",
                     [](HeldShiftTest& t) { t.letGo(Qt::Key_Shift, Qt::ShiftModifier); }},
        Interruption{"another key",
                     [](HeldShiftTest& t) {
                         t.hold(Qt::Key_Up, Qt::ShiftModifier);
                         t.letGo(Qt::Key_Up, Qt::ShiftModifier);
                     }},
        Interruption{"another window",
                     [](HeldShiftTest&) {
                         static QWidget other;
                         other.show();
                         other.activateWindow();
                         ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
                         other.hide();
                     }},
        Interruption{"a box opens",
                     [](HeldShiftTest&) {
                         BoxDialog box(QStringLiteral("t"), QStringLiteral("box"));
                         box.open();
                         ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
                         QTest::qWait(1);
                     }},
        Interruption{"a handler opens a box", [](HeldShiftTest& t) { t.handlerOpensABox(); }}),
    [](const ::testing::TestParamInfo<Interruption>& info) {
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST_F(HeldShiftTest, AHeldEnterOrSpaceRepeatsOnlyAsTheKeyboardRepeatsIt) {
    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return}) {
        hold(key);
        wait(kDelay + 5 * kInterval);
        letGo(key);
    }
    EXPECT_EQ(form.ride.speed, 60);
    pressRepeated(Qt::Key_Space, 3);
    EXPECT_EQ(form.ride.speed, 40);
}

} // namespace
