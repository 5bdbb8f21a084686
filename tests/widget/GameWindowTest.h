#pragma once
// A fixture with the game as the program assembles it, in a scripted world: virtual timers,
// recorded boxes (or the toolkit's, for a test that answers them), and test pictures. The window
// is shown and active, as after start-up; the gamepads are built, not started.
#include "game/Game.h"
#include "platform/scripted/ScriptedServices.h"
#include "tests/support/RecordedBoxes.h"
#include "tests/widget/TestPictures.h"
#include "window/QtBoxes.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QTest>
#include <gtest/gtest.h>

#include <atomic>

// A held Shift's repeats in the fixture's window, on the virtual clock: unlike the desktop's usual
// pace, so that a test sees the window keep to the timing it was given.
inline constexpr RepeatTiming kTestRepeat{300, 50};

// What the fixture's game is built on, made before it: the scripted world and both kinds of boxes.
struct GameSurroundings {
    ScriptedWorld world;
    // Whether the desktop wants event feedback, and whether the game asked since it was reset.
    std::atomic<bool> feedbackWanted = true;
    std::atomic<bool> feedbackAsked = false;
    RecordedBoxes recordedBoxes{world.messages, world.errors};
    QtBoxes toolkitBoxes{QStringLiteral("Piko")};
};

// The fixture is the game itself: its form, window and pads are the test's own members.
class GameWindowTest : public ::testing::Test, protected GameSurroundings, protected Game {
protected:
    // The boxes the game opens: recorded ones, which open nothing, or the toolkit's own.
    enum class Boxes { Recorded, Toolkit };

    explicit GameWindowTest(Boxes boxes = Boxes::Recorded)
        : Game(GameWorld{world.scheduler,
                         boxes == Boxes::Toolkit ? static_cast<WindowBoxes&>(toolkitBoxes)
                                                 : recordedBoxes,
                         world.beeper,
                         [this] {
                             feedbackAsked = true;
                             return feedbackWanted.load();
                         },
                         world.random, world.clock, world.tune, kTestRepeat},
               testpictures::make()) {}

    void SetUp() override {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    QWidget* control(const char* name) const {
        auto* widget = window.findChild<QWidget*>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    // The client area as painted now, with the control panel over it.
    QImage clientShot() const {
        QWidget* client = window.centralWidget();
        client->repaint();
        return client->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    static QString focusName() {
        const QWidget* focus = QApplication::focusWidget();
        return focus ? focus->objectName() : QStringLiteral("(none)");
    }

    // A key as the player presses it: through the window system, to whatever has the focus.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(window.windowHandle(), key, modifiers);
    }

    // A held key: the presses the keyboard repeats, with no release between them.
    static void pressRepeated(Qt::Key key, int repeats) {
        for (int i = 0; i <= repeats; ++i) {
            QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, QString(), i > 0);
            QApplication::sendEvent(QApplication::focusWidget(), &event);
        }
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(QApplication::focusWidget(), &release);
    }

    void chooseKeyboardMode() {
        form.handle([this] { form.N4Click(); });
    }
    void chooseMouseMode() {
        form.handle([this] { form.N3Click(); });
    }
    // Another window takes the activation, then the game's window gets it back.
    void activateAgain() {
        QWidget other;
        other.show();
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
};
