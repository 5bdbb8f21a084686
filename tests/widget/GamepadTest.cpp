// Pads in the game's window, on SDL's virtual pads: the same handlers as the on-screen panel in
// the ride, the keyboard's keys in the menus and boxes, the desktop's repeat on the virtual clock.
#include "game/Play.h"
#include "tests/support/VirtualPad.h"
#include "tests/widget/GameWindowTest.h"

#include <QElapsedTimer>
#include <QMenuBar>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <variant>

namespace {

// One polling period of the pads.
constexpr int kPoll = 10;

// A stick's or trigger's value as the pad reports it; a trigger rests at the lower end.
struct Axis {
    SDL_GameControllerAxis axis;
    int value;
    int rest = 0;
};

using Input = std::variant<SDL_GameControllerButton, Axis>;

class GamepadTest : public GameWindowTest {
protected:
    explicit GamepadTest(Boxes boxes = Boxes::Recorded) : GameWindowTest(boxes) {}

    void SetUp() override {
        GameWindowTest::SetUp();
        // As after start-up: no timer of the form runs until the ride starts.
        form.handle([this] { form.shoki(); });
        pads.start();
    }

    VirtualPad& plugIn() {
        plugged.push_back(std::make_unique<VirtualPad>());
        // The pad's arrival wakes the window's thread, which opens it.
        QCoreApplication::processEvents();
        return *plugged.back();
    }

    // A pad read through its device node, as a pad on the kernel's input devices is.
    VirtualPad& plugInWithNode(VirtualPad::WithNode node = {}) {
        plugged.push_back(std::make_unique<VirtualPad>(node));
        QCoreApplication::processEvents();
        return *plugged.back();
    }
    // The node's events reach the window's thread through its event loop, with no time passing.
    void press(VirtualPad& pad, SDL_GameControllerButton button, bool on) {
        pad.button(button, on);
        QCoreApplication::processEvents();
    }
    // A polling period passes, after which a node's events are read again.
    void settle() {
        world.scheduler.advance(kPoll);
        QCoreApplication::processEvents();
    }

    // Sets the input and lets the pads be read.
    void set(VirtualPad& pad, const Input& input, bool on) {
        if (const auto* button = std::get_if<SDL_GameControllerButton>(&input))
            pad.button(*button, on);
        else
            pad.axis(std::get<Axis>(input).axis,
                     on ? std::get<Axis>(input).value : std::get<Axis>(input).rest);
        world.scheduler.advance(kPoll);
    }
    void click(VirtualPad& pad, const Input& input) {
        set(pad, input, true);
        set(pad, input, false);
    }

    // Another window takes the activation.
    void deactivate() {
        other.show();
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    }
    void reactivate() {
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    std::vector<std::unique_ptr<VirtualPad>> plugged;
    QWidget other;
};

struct RideCase {
    const char* name;
    Input input;
    int speed;
    int left;
    int top;
};

class GamepadRideTest : public GamepadTest, public ::testing::WithParamInterface<RideCase> {};

constexpr int kPastThreshold = 20000;
constexpr int kTriggerRest = -32768;

} // namespace

// From 10 km/h in the second column of the lower lane, one press and its release.
TEST_P(GamepadRideTest, AControlCallsTheOperationOfItsPanelControl) {
    VirtualPad& pad = plugIn();
    for (auto handler : {&TForm1::Panel1Click, &TForm1::Panel1Click, &TForm1::Button3Click})
        form.handle([this, handler] { (form.*handler)(); });
    const RideCase& ride = GetParam();
    click(pad, ride.input);
    EXPECT_EQ(form.ride.speed, ride.speed);
    EXPECT_EQ(form.Image6.Left, ride.left);
    EXPECT_EQ(form.Image6.Top, ride.top);
    EXPECT_EQ(form.Label1.Caption, "時速" + std::to_string(ride.speed) + "キロ");
}

INSTANTIATE_TEST_SUITE_P(
    Controls, GamepadRideTest,
    ::testing::Values(
        RideCase{"A", SDL_CONTROLLER_BUTTON_A, 15, 46, 24},
        RideCase{"RightTrigger", Axis{SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767, kTriggerRest}, 15,
                 46, 24},
        RideCase{"B", SDL_CONTROLLER_BUTTON_B, 5, 46, 24},
        RideCase{"LeftTrigger", Axis{SDL_CONTROLLER_AXIS_TRIGGERLEFT, kPastThreshold, kTriggerRest},
                 5, 46, 24},
        RideCase{"DpadUp", SDL_CONTROLLER_BUTTON_DPAD_UP, 10, 46, 0},
        RideCase{"DpadLeft", SDL_CONTROLLER_BUTTON_DPAD_LEFT, 10, 16, 24},
        RideCase{"DpadRight", SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 10, 76, 24},
        RideCase{"StickUp", Axis{SDL_CONTROLLER_AXIS_LEFTY, -kPastThreshold}, 10, 46, 0},
        RideCase{"StickLeft", Axis{SDL_CONTROLLER_AXIS_LEFTX, -32768}, 10, 16, 24},
        RideCase{"StickRight", Axis{SDL_CONTROLLER_AXIS_LEFTX, kPastThreshold}, 10, 76, 24},
        // Near the centre a stick or trigger does nothing; nor do the buttons the game leaves.
        RideCase{"StickNearTheCentre", Axis{SDL_CONTROLLER_AXIS_LEFTX, 12000}, 10, 46, 24},
        // A trigger pressed not quite halfway.
        RideCase{"TriggerUnderHalfway", Axis{SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -2000, kTriggerRest},
                 10, 46, 24},
        RideCase{"RightStick", Axis{SDL_CONTROLLER_AXIS_RIGHTX, 32767}, 10, 46, 24},
        RideCase{"X", SDL_CONTROLLER_BUTTON_X, 10, 46, 24},
        RideCase{"Back", SDL_CONTROLLER_BUTTON_BACK, 10, 46, 24}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GamepadTest, DpadDownAndTheStickDownMoveToTheLowerLane) {
    VirtualPad& pad = plugIn();
    for (const Input& down : {Input{SDL_CONTROLLER_BUTTON_DPAD_DOWN},
                              Input{Axis{SDL_CONTROLLER_AXIS_LEFTY, kPastThreshold}}}) {
        form.handle([this] { form.Button1Click(); });
        click(pad, down);
        EXPECT_EQ(form.Image6.Top, 24);
    }
}

TEST_F(GamepadTest, AHeldButtonActsAtOnceThenAfterTheDelayThenAtTheRate) {
    VirtualPad& pad = plugIn();
    set(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    EXPECT_EQ(form.Image6.Left, 46);
    world.scheduler.advance(kTestRepeat.delayMs - 1);
    EXPECT_EQ(form.Image6.Left, 46);
    world.scheduler.advance(1);
    EXPECT_EQ(form.Image6.Left, 76);
    world.scheduler.advance(kTestRepeat.intervalMs);
    EXPECT_EQ(form.Image6.Left, 106);
    set(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
    world.scheduler.advance(kTestRepeat.delayMs);
    EXPECT_EQ(form.Image6.Left, 106);
}

TEST_F(GamepadTest, AStickPastTheThresholdRepeatsUntilItComesBackUnderItsLowerBound) {
    VirtualPad& pad = plugIn();
    set(pad, Axis{SDL_CONTROLLER_AXIS_LEFTX, kPastThreshold}, true);
    EXPECT_EQ(form.Image6.Left, 46);
    // Falling back a little, but not under a quarter of its travel, it still holds.
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 10000);
    world.scheduler.advance(kTestRepeat.delayMs);
    EXPECT_EQ(form.Image6.Left, 76);
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 7000);
    world.scheduler.advance(kTestRepeat.delayMs);
    EXPECT_EQ(form.Image6.Left, 76);
    // Past the threshold again, it acts anew.
    set(pad, Axis{SDL_CONTROLLER_AXIS_LEFTX, kPastThreshold}, true);
    EXPECT_EQ(form.Image6.Left, 106);
}

TEST_F(GamepadTest, TheControlPressedLastRepeatsAloneAndLettingGoOfAnotherKeepsItsRepeat) {
    VirtualPad& pad = plugIn();
    set(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    set(pad, SDL_CONTROLLER_BUTTON_DPAD_UP, true);
    set(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
    world.scheduler.advance(kTestRepeat.delayMs);
    EXPECT_EQ(form.Image6.Left, 46);
    EXPECT_EQ(form.Image6.Top, 0);
    // Down pressed last repeats alone, with the up button still held.
    set(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
    form.handle([this] { form.Button1Click(); });
    world.scheduler.advance(kTestRepeat.delayMs);
    EXPECT_EQ(form.Image6.Top, 24);
    set(pad, SDL_CONTROLLER_BUTTON_DPAD_UP, false);
    form.handle([this] { form.Button1Click(); });
    world.scheduler.advance(kTestRepeat.intervalMs);
    EXPECT_EQ(form.Image6.Top, 24);
}

TEST_F(GamepadTest, NothingActsWhileAnotherWindowIsActiveNorOnItsReturn) {
    VirtualPad& pad = plugIn();
    set(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    deactivate();
    world.scheduler.advance(kTestRepeat.delayMs);
    EXPECT_EQ(form.Image6.Left, 46);
    set(pad, SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_EQ(form.ride.speed, 0);
    // Nor is the pad read while it waits: no timer runs at all.
    EXPECT_FALSE(world.scheduler.fireNext());
    reactivate();
    world.scheduler.advance(kTestRepeat.delayMs);
    EXPECT_EQ(form.ride.speed, 0);
    EXPECT_EQ(form.Image6.Left, 46);
    set(pad, SDL_CONTROLLER_BUTTON_A, false);
    click(pad, SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(form.ride.speed, 5);
}

// Counts the calls queued to an object, which is how the pads wake the window's thread.
class QueuedCalls : public QObject {
public:
    explicit QueuedCalls(QObject& target) { target.installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        count += event->type() == QEvent::MetaCall;
        return false;
    }
};

TEST_F(GamepadTest, WithoutAPadNothingWakesTheWindowsThreadAfterItsFirstLook) {
    QueuedCalls wakes(pads);
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_LE(wakes.count, 1);
}

TEST_F(GamepadTest, NoTimerRunsUntilAPadIsPluggedInWhichThenWorksAtOnce) {
    EXPECT_FALSE(world.scheduler.fireNext());
    VirtualPad& pad = plugIn();
    click(pad, SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(form.ride.speed, 5);
}

TEST_F(GamepadTest, APadUnpluggedWhileHeldLeavesNothingHeldAndTheOtherPadWorks) {
    VirtualPad& first = plugIn();
    VirtualPad& second = plugIn();
    click(second, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    EXPECT_EQ(form.Image6.Left, 46);
    set(first, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    set(first, Axis{SDL_CONTROLLER_AXIS_LEFTY, -kPastThreshold}, true);
    EXPECT_EQ(form.Image6.Left, 76);
    EXPECT_EQ(form.Image6.Top, 0);
    first.unplug();
    world.scheduler.advance(kTestRepeat.delayMs * 2);
    EXPECT_EQ(form.Image6.Left, 76);
    EXPECT_EQ(form.Image6.Top, 0);
    set(second, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    world.scheduler.advance(kTestRepeat.delayMs);
    EXPECT_EQ(form.Image6.Left, 136);
    // With the last pad gone, no timer is left running.
    second.unplug();
    world.scheduler.advance(kPoll);
    EXPECT_FALSE(world.scheduler.fireNext());
}

TEST_F(GamepadTest, APadReadThroughItsNodeIsNeverPolledAndActsAtItsEvents) {
    VirtualPad& pad = plugInWithNode();
    // Plugged in with nothing held, it runs no timer at all.
    EXPECT_FALSE(world.scheduler.fireNext());
    press(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    EXPECT_EQ(form.Image6.Left, 46);
    // A second change within a polling period waits for its end, as it would have been polled.
    press(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
    press(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    EXPECT_EQ(form.Image6.Left, 46);
    settle();
    EXPECT_EQ(form.Image6.Left, 16);
    press(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
    settle();
    settle();
    EXPECT_EQ(form.Image6.Left, 16);
    // Let go, nothing runs again.
    EXPECT_FALSE(world.scheduler.fireNext());
}

TEST_F(GamepadTest, AControlHeldOnAPadReadThroughItsNodeRepeatsUntilItsRelease) {
    VirtualPad& pad = plugInWithNode();
    press(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    EXPECT_EQ(form.Image6.Left, 46);
    world.scheduler.advance(kTestRepeat.delayMs);
    EXPECT_EQ(form.Image6.Left, 76);
    world.scheduler.advance(kTestRepeat.intervalMs);
    EXPECT_EQ(form.Image6.Left, 106);
    press(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
    world.scheduler.advance(kTestRepeat.delayMs);
    EXPECT_EQ(form.Image6.Left, 106);
    EXPECT_FALSE(world.scheduler.fireNext());
}

namespace {

// A pad beside the one read through its node that is polled instead: one without a node, or with
// one the game may not open.
struct PolledCase {
    const char* name;
    std::function<std::unique_ptr<VirtualPad>()> plug;
};

class GamepadPolledTest : public GamepadTest, public ::testing::WithParamInterface<PolledCase> {};

} // namespace

TEST_P(GamepadPolledTest, APadNotReadThroughANodeIsPolledUntilItGoes) {
    VirtualPad& watched = plugInWithNode();
    EXPECT_FALSE(world.scheduler.fireNext());
    std::unique_ptr<VirtualPad> polled = GetParam().plug();
    QCoreApplication::processEvents();
    // Set without a wake of its own, it is read at the next poll.
    polled->button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    QCoreApplication::processEvents();
    EXPECT_EQ(form.Image6.Left, 16);
    world.scheduler.advance(kPoll);
    EXPECT_EQ(form.Image6.Left, 46);
    polled->button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
    polled->unplug();
    world.scheduler.advance(kPoll);
    EXPECT_FALSE(world.scheduler.fireNext());
    // The watched pad plays on, and unplugged leaves no timer either.
    press(watched, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    EXPECT_EQ(form.Image6.Left, 76);
    watched.unplug();
    QCoreApplication::processEvents();
    settle();
    EXPECT_FALSE(world.scheduler.fireNext());
}

INSTANTIATE_TEST_SUITE_P(
    Pads, GamepadPolledTest,
    ::testing::Values(PolledCase{"NoNode", [] { return std::make_unique<VirtualPad>(); }},
                      PolledCase{"ANodeThatCannotBeOpened",
                                 [] {
                                     return std::make_unique<VirtualPad>(
                                         VirtualPad::WithNode{.missing = true});
                                 }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GamepadTest, ANodesEventsWhileAnotherWindowIsActiveAreLeftForIt) {
    VirtualPad& pad = plugInWithNode();
    deactivate();
    press(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    press(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
    settle();
    EXPECT_EQ(form.Image6.Left, 16);
    reactivate();
    settle();
    EXPECT_EQ(form.Image6.Left, 16);
    EXPECT_FALSE(world.scheduler.fireNext());
    press(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    EXPECT_EQ(form.Image6.Left, 46);
}

TEST_F(GamepadTest, StartOpensTheMenuBarWhereTheDpadMovesAndAChooses) {
    VirtualPad& pad = plugIn();
    click(pad, SDL_CONTROLLER_BUTTON_START);
    EXPECT_TRUE(window.menuBar()->hasFocus());
    const QList<QAction*> headings = window.menuBar()->actions();
    EXPECT_EQ(window.menuBar()->activeAction(), headings[0]);
    click(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    EXPECT_EQ(window.menuBar()->activeAction(), headings[1]);
    click(pad, SDL_CONTROLLER_BUTTON_A);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu, headings[1]->menu());
    click(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(menu->activeAction(), menu->actions()[1]);
}

namespace {

// How far into the menus the player went before backing out with one press.
struct BackOutCase {
    const char* name;
    bool menuOpen;
    SDL_GameControllerButton button;
};

class GamepadBackOutTest : public GamepadTest, public ::testing::WithParamInterface<BackOutCase> {};

} // namespace

// One press leaves the menus whole, back to the ride's controls, with nothing chosen on the way.
TEST_P(GamepadBackOutTest, OnePressLeavesTheMenusForTheRide) {
    VirtualPad& pad = plugIn();
    click(pad, SDL_CONTROLLER_BUTTON_START);
    ASSERT_TRUE(window.menuBar()->hasFocus());
    if (GetParam().menuOpen) {
        click(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
        ASSERT_NE(QApplication::activePopupWidget(), nullptr);
        click(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    }
    click(pad, GetParam().button);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_FALSE(window.menuBar()->hasFocus());
    EXPECT_EQ(window.menuBar()->activeAction(), nullptr);
    // The d-pad steers again, and A speeds up rather than opening a menu.
    click(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    EXPECT_EQ(form.Image6.Left, 46);
    click(pad, SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(form.ride.speed, 5);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(form.ride.destination, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Menus, GamepadBackOutTest,
    ::testing::Values(BackOutCase{"BInAnOpenMenu", true, SDL_CONTROLLER_BUTTON_B},
                      BackOutCase{"BOnTheMenuBar", false, SDL_CONTROLLER_BUTTON_B},
                      BackOutCase{"StartInAnOpenMenu", true, SDL_CONTROLLER_BUTTON_START},
                      BackOutCase{"StartOnTheMenuBar", false, SDL_CONTROLLER_BUTTON_START}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

// Once a box is the active window, presses the buttons that should leave it open, then the one
// that should close it. A box still open ten seconds on is closed, so that the test fails instead
// of waiting for ever.
std::unique_ptr<QTimer> pressOnceInBox(std::function<void(SDL_GameControllerButton)> click,
                                       std::vector<SDL_GameControllerButton> ignored,
                                       SDL_GameControllerButton closing, bool& pressed) {
    auto inBox = std::make_unique<QTimer>();
    QElapsedTimer since;
    since.start();
    QObject::connect(inBox.get(), &QTimer::timeout, [=, &pressed] {
        auto* box = QApplication::activeModalWidget();
        if (box && since.hasExpired(10000)) {
            ADD_FAILURE() << "the box stayed open";
            box->close();
            return;
        }
        if (!box || !box->isActiveWindow() || pressed)
            return;
        pressed = true;
        for (auto button : ignored)
            click(button);
        EXPECT_EQ(QApplication::activeModalWidget(), box);
        click(closing);
    });
    inBox->start(10);
    return inBox;
}

// A box is answered on the pad: the game's boxes are the toolkit's.
class GamepadBoxTest : public GamepadTest,
                       public ::testing::WithParamInterface<SDL_GameControllerButton> {
protected:
    GamepadBoxTest() : GamepadTest(Boxes::Toolkit) {}
};

} // namespace

// A and B close a box as Return and Escape do; Start and the d-pad leave it open.
TEST_P(GamepadBoxTest, ABoxClosesAtItsButtonOnlyAndTheRideGoesOn) {
    VirtualPad& pad = plugIn();
    bool pressed = false;
    const auto inBox = pressOnceInBox(
        [&](SDL_GameControllerButton button) { click(pad, button); },
        {SDL_CONTROLLER_BUTTON_START, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_CONTROLLER_BUTTON_BACK},
        GetParam(), pressed);
    toolkitBoxes.show("南極に着きました。");
    EXPECT_TRUE(pressed);
    EXPECT_EQ(form.Image6.Left, 16);
    EXPECT_EQ(form.ride.speed, 0);
    EXPECT_FALSE(window.menuBar()->hasFocus());
    // The window active again, the pad steers again.
    reactivate();
    click(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    EXPECT_EQ(form.Image6.Left, 46);
}

INSTANTIATE_TEST_SUITE_P(Boxes, GamepadBoxTest,
                         ::testing::Values(SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B),
                         [](const auto& info) {
                             return std::string(info.param == SDL_CONTROLLER_BUTTON_A ? "A" : "B");
                         });

// A crash rumbles every pad that can, briefly, and only where the desktop wants event feedback.
TEST_F(GamepadTest, ACrashRumblesThePadsBrieflyWhereTheDesktopWantsEventSounds) {
    for (const bool wanted : {false, true}) {
        SCOPED_TRACE(wanted ? "event sounds on" : "event sounds off");
        VirtualPad& pad = plugIn();
        feedbackAsked = false;
        feedbackWanted = wanted;
        const int sounds = world.beeper.count;
        crash.beep();
        EXPECT_EQ(world.beeper.count, sounds + 1);
        QTRY_VERIFY_WITH_TIMEOUT(feedbackAsked, 10000);
        // A yes reaches the window's thread as a queued call, posted after the question was
        // answered; a no posts nothing.
        if (wanted)
            QTRY_VERIFY_WITH_TIMEOUT(pad.rumbling(), 10000);
        QCoreApplication::processEvents();
        EXPECT_EQ(pad.rumbling(), wanted);
        world.scheduler.advance(249);
        EXPECT_EQ(pad.rumbling(), wanted);
        world.scheduler.advance(1);
        EXPECT_FALSE(pad.rumbling());
        pad.unplug();
        world.scheduler.advance(kPoll);
    }
}

TEST_F(GamepadTest, APadOfNoLayoutSdlKnowsIsNamedOnceWithTheVariableThatGivesItOne) {
    testing::internal::CaptureStderr();
    VirtualPad joystick(SDL_JOYSTICK_TYPE_FLIGHT_STICK, "Plain Stick");
    QCoreApplication::processEvents();
    world.scheduler.advance(kPoll * 3);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("\"Plain Stick\""), std::string::npos) << said;
    EXPECT_NE(said.find("SDL_GAMECONTROLLERCONFIG"), std::string::npos) << said;
    // Nor does it play.
    joystick.button(SDL_CONTROLLER_BUTTON_A, true);
    world.scheduler.advance(kPoll);
    EXPECT_EQ(form.ride.speed, 0);
}

namespace {

// The start-up error box, where the program stopped before it had a window: nothing else is shown.
class GamepadStartupBoxTest : public ::testing::TestWithParam<SDL_GameControllerButton> {
protected:
    ScriptedWorld world;
};

} // namespace

TEST_P(GamepadStartupBoxTest, SdlStartsWithTheBoxWhichThePadCloses) {
    EXPECT_EQ(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u);
    std::unique_ptr<VirtualPad> pad;
    bool pressed = false;
    const auto inBox = pressOnceInBox(
        [&](SDL_GameControllerButton button) {
            // Plugged in once the box has started the pads, as the player's pad is found then.
            if (!pad) {
                ASSERT_NE(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u);
                pad = std::make_unique<VirtualPad>();
                QCoreApplication::processEvents();
            }
            pad->button(button, true);
            world.scheduler.advance(kPoll);
            pad->button(button, false);
            world.scheduler.advance(kPoll);
        },
        {SDL_CONTROLLER_BUTTON_START, SDL_CONTROLLER_BUTTON_DPAD_DOWN}, GetParam(), pressed);
    showStartupErrorWithPads(QStringLiteral("piko.mid を開けません。"), world.scheduler,
                             kTestRepeat);
    EXPECT_TRUE(pressed);
}

INSTANTIATE_TEST_SUITE_P(Boxes, GamepadStartupBoxTest,
                         ::testing::Values(SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B),
                         [](const auto& info) {
                             return std::string(info.param == SDL_CONTROLLER_BUTTON_A ? "A" : "B");
                         });
