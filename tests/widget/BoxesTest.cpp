// The message box, the error box and the start-up error box as the player meets them.
#include "window/QtBoxes.h"
#include "window/QtScheduler.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>

namespace {

// What a test saw of an open box.
struct BoxView {
    QString caption;
    QString text;
    // The text label's size as laid out; against lineHeight it tells one line from wrapped text.
    QSize textSize;
    int lineHeight = 0;
    int iconCount = 0;
    QStringList buttons;
    QPoint centre; // of the box with its frame
    bool modal = false;
    int width = 0;
    const QWindow* transientFor = nullptr; // the window the desktop keeps the box over
};

// Copies out what the tests need, since they compare it after the box has closed. The box must
// already be shown: before that it has no window handle to ask for its transient parent.
BoxView look(const QDialog& box) {
    BoxView view{box.windowTitle(), {}, {}, 0, 0, {}, box.frameGeometry().center(), box.isModal()};
    view.width = box.width();
    view.transientFor = box.windowHandle()->transientParent();
    for (const QLabel* label : box.findChildren<QLabel*>()) {
        // A label with a picture counts as an icon; a label without one supplies the text, and a
        // later one would replace it.
        if (!label->pixmap().isNull()) {
            ++view.iconCount;
        } else {
            view.text = label->text();
            view.textSize = label->size();
            view.lineHeight = label->fontMetrics().lineSpacing();
        }
    }
    for (const QPushButton* button : box.findChildren<QPushButton*>())
        view.buttons << button->text();
    return view;
}

// Watches for the box to open and become active, lets `whileOpen` look at it, then presses the
// key in it, as the player would. A box still open after five seconds is closed with a failure.
class BoxWatcher {
public:
    // Polling starts here, so a watcher has to be made before the call that opens its box: that
    // call returns only once the box is closed, and the timeouts arrive in the event loop it runs
    // meanwhile.
    BoxWatcher(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QObject::connect(&m_poll, &QTimer::timeout, [this, key, modifiers] {
            auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            // 500 polls of 10 ms make the five seconds, counted from construction. Closing the box
            // lets the blocked test go on and fail instead of hanging.
            if (++m_polls > 500 && box) {
                ADD_FAILURE() << "the box did not close";
                box->done(0);
            }
            // Once its key is pressed a watcher is spent, so its view keeps the first box even
            // when further boxes open while it lives.
            if (!box || !box->isActiveWindow() || m_pressed)
                return;
            // The look comes first because the key closes the box. The flag is set before the key
            // is sent, so a timeout during its handling cannot press again.
            view = look(*box);
            m_pressed = true;
            QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        });
        m_poll.start(10);
    }
    BoxView view;

private:
    QTimer m_poll;
    int m_polls = 0;
    bool m_pressed = false;
};

QScreen* screen() {
    return QGuiApplication::primaryScreen();
}

// Has no spaces, so it can wrap only between characters, and must be wider than half the screen
// for the wrapping test to see a second line.
const std::string kLongText =
    "東京に着きました。今回の記録は百二十秒でした。これまでの記録よりも速かったので、新しい記録と"
    "してファイルに書き込みます。またの挑戦をお待ちしております。";

} // namespace

TEST(MessageBoxTest, ShowsTheTextUnderTheApplicationTitleWithOneOkButtonAndNoIcon) {
    QtBoxes box(QStringLiteral("Piko"));
    BoxWatcher watcher(Qt::Key_Return);
    box.show("猫をひいてしまいました。");
    EXPECT_EQ(watcher.view.caption, "Piko");
    EXPECT_EQ(watcher.view.text, "猫をひいてしまいました。");
    EXPECT_EQ(watcher.view.iconCount, 0);
    EXPECT_EQ(watcher.view.buttons, QStringList{"OK"});
    EXPECT_TRUE(watcher.view.modal);
    // A short text stays on one line.
    EXPECT_LT(watcher.view.textSize.height(), 2 * watcher.view.lineHeight);
}

TEST(MessageBoxTest, WrapsJapaneseTextAtHalfTheScreenWidth) {
    QtBoxes box(QStringLiteral("Piko"));
    BoxWatcher watcher(Qt::Key_Return);
    box.show(kLongText);
    // The whole screen's width counts here, not the area left free by the desktop's panels, which
    // the centring test uses.
    EXPECT_EQ(watcher.view.textSize.width(), screen()->geometry().width() / 2);
    EXPECT_GE(watcher.view.textSize.height(), 2 * watcher.view.lineHeight);
}

TEST(MessageBoxTest, IsCentredOnTheScreen) {
    QtBoxes box(QStringLiteral("Piko"));
    BoxWatcher watcher(Qt::Key_Return);
    box.show(kLongText);
    const QPoint centre = screen()->availableGeometry().center();
    // Manhattan length adds both axes, so 2 allows one pixel each way for the rounding of odd
    // sizes.
    EXPECT_LE((watcher.view.centre - centre).manhattanLength(), 2)
        << watcher.view.centre.x() << "," << watcher.view.centre.y();
}

// Each watcher is made just before its own box; made earlier, it would spend its key on a previous
// one. The window is shown first so that it has a handle to compare with.
TEST(MessageBoxTest, TheGamesBoxesAreTransientForItsWindowAndTheStartupErrorForNone) {
    QWidget window;
    window.show();
    QtBoxes boxes(QStringLiteral("Piko"));
    boxes.setOwner(&window);
    BoxWatcher messageWatcher(Qt::Key_Return);
    boxes.show("x");
    BoxWatcher errorWatcher(Qt::Key_Return);
    boxes.showError("x");
    BoxWatcher startupWatcher(Qt::Key_Return);
    showStartupError(QStringLiteral("x"));
    EXPECT_EQ(messageWatcher.view.transientFor, window.windowHandle());
    EXPECT_EQ(errorWatcher.view.transientFor, window.windowHandle());
    EXPECT_EQ(startupWatcher.view.transientFor, nullptr);
}

namespace {

struct ClosingKey {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

class ClosingKeyTest : public ::testing::TestWithParam<ClosingKey> {};

} // namespace

// A key that did not close the box would show up as the watcher's five-second failure.
TEST_P(ClosingKeyTest, TheKeyPressesOkAndTheBoxReturns) {
    QtBoxes box(QStringLiteral("Piko"));
    BoxWatcher watcher(GetParam().key, GetParam().modifiers);
    box.show("OK を押してください。");
    EXPECT_EQ(watcher.view.text, "OK を押してください。");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(EnterEscAndSpace, ClosingKeyTest,
                         ::testing::Values(ClosingKey{Qt::Key_Return, Qt::NoModifier},
                                           ClosingKey{Qt::Key_Enter, Qt::KeypadModifier},
                                           ClosingKey{Qt::Key_Escape, Qt::NoModifier},
                                           ClosingKey{Qt::Key_Space, Qt::NoModifier}));

// No watcher here: the ticks alone close the box, after about 50 ms, five ticks of 10 ms.
TEST(MessageBoxTest, TimersKeepTickingWhileTheBoxIsOpen) {
    QtScheduler scheduler;
    int ticks = 0;
    const auto slot = scheduler.add([&ticks] {
        // The fifth tick closes the box, which can only happen if ticks come while it is open.
        if (++ticks >= 5)
            if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                box->accept();
    });
    scheduler.start(slot, 10);
    QtBoxes box(QStringLiteral("Piko"));
    box.show("時間は止まりません。");
    EXPECT_GE(ticks, 5);
}

TEST(MessageBoxTest, TheWindowIsBroughtUpToDateBeforeTheBoxOpens) {
    QtBoxes box(QStringLiteral("Piko"));
    // Starts true, so the test also fails if the hook is never called.
    bool openWhenHookRan = true;
    box.beforeOpen = [&openWhenHookRan] {
        openWhenHookRan = QApplication::activeModalWidget() != nullptr;
    };
    BoxWatcher watcher(Qt::Key_Return);
    box.show("途中の様子");
    EXPECT_FALSE(openWhenHookRan);
    EXPECT_EQ(watcher.view.text, "途中の様子");
}

TEST(ErrorBoxTest, ShowsTheTextAsGivenWithTheStopIconUnderTheApplicationTitle) {
    QtBoxes box(QStringLiteral("Piko"));
    BoxWatcher watcher(Qt::Key_Escape);
    box.showError("ファイル piko.sav は開けません.");
    EXPECT_EQ(watcher.view.caption, "Piko");
    EXPECT_EQ(watcher.view.text, "ファイル piko.sav は開けません.");
    EXPECT_EQ(watcher.view.iconCount, 1);
    EXPECT_EQ(watcher.view.buttons, QStringList{"OK"});
}

TEST(StartupErrorTest, TheBoxIsTitledApplicationErrorAndHasTheStopIcon) {
    BoxWatcher watcher(Qt::Key_Return);
    showStartupError(startupErrorText("piko.mid", "no audio"));
    EXPECT_EQ(watcher.view.caption, "アプリケーション エラー");
    EXPECT_EQ(watcher.view.iconCount, 1);
    EXPECT_EQ(watcher.view.text, "piko.mid を開けません。\nno audio");
}

namespace {

// The caption's own width in the bold system font, the least any title bar needs for it.
int boldCaptionWidth(const QString& caption) {
    QFont font = QApplication::font();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(caption);
}

} // namespace

TEST(StartupErrorTest, TheBoxIsWideEnoughForItsCaptionAndTheTitleBarsButtons) {
    BoxWatcher watcher(Qt::Key_Return);
    // One letter of text leaves the caption to decide the width.
    showStartupError(QStringLiteral("x"));
    const int bar = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
    EXPECT_GE(watcher.view.width, boldCaptionWidth("アプリケーション エラー") + 3 * bar);
}

// Taking the difference of two boxes cancels the room both need besides the caption, so no figure
// for margins or title-bar buttons enters. The first watcher, already spent, keeps the narrow
// width.
TEST(MessageBoxTest, ALongerCaptionWidensABoxWithAShortText) {
    const QString longCaption = QStringLiteral("とても長いアプリケーションの名前");
    BoxWatcher shortWatcher(Qt::Key_Return);
    QtBoxes(QStringLiteral("P")).show("短い。");
    BoxWatcher longWatcher(Qt::Key_Return);
    QtBoxes(longCaption).show("短い。");
    EXPECT_GE(longWatcher.view.width - shortWatcher.view.width,
              boldCaptionWidth(longCaption) - boldCaptionWidth("P"));
}

// No box opens here: the text is built by a function of its own and needs no watcher.
TEST(StartupErrorTest, AnErrorWithoutTextIsCalledUnknown) {
    EXPECT_EQ(startupErrorText("piko.mid", ""), "piko.mid を開けません。\n原因不明のエラー");
}
