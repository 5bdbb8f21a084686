// The menu bar MainMenu1: its headings, items and check marks, its commands, and the way in from
// the keyboard.
#include "tests/widget/GameWindowTest.h"

#include <QMenu>
#include <QMenuBar>

namespace {

// Drives the window's menu bar by triggering its actions and pressing keys, then checks the menu's
// captions and marks together with the form and controls behind it. Headings and items are found
// by position and read afresh on each call, so a check sees the menu as the last command left it.
// looks() turns the items of one heading into plain values that whole vectors can be compared
// with. The keyboard tests follow the focus into the menu bar and back out.
struct ItemLook {
    QString caption;
    bool checked;
};

class MenuTest : public GameWindowTest {
protected:
    QList<QAction*> headings() const { return window.menuBar()->actions(); }

    QAction* item(int heading, int index) const {
        return headings().at(heading)->menu()->actions().at(index);
    }

    std::vector<ItemLook> looks(int heading) const {
        std::vector<ItemLook> result;
        for (const QAction* action : headings().at(heading)->menu()->actions())
            result.push_back({action->text(), action->isChecked()});
        return result;
    }

    // The index is the place in the menu, not the ride's own number: place 0 sets ride.destination
    // to 1, place 1 sets it to 0 and place 3 to 3.
    QAction* destination(int index) const { return item(1, index); }
};

// Stands in ItemLook's namespace so that the comparison of two vectors finds it by
// argument-dependent lookup.
bool operator==(const ItemLook& a, const ItemLook& b) {
    return a.caption == b.caption && a.checked == b.checked;
}

void PrintTo(const ItemLook& look, std::ostream* out) {
    *out << look.caption.toStdString() << (look.checked ? " (checked)" : "");
}

} // namespace

TEST_F(MenuTest, TheMenuBarHoldsTheDesignsHeadingsItemsAndCheckMarks) {
    // Stops the test on a wrong count, since the lines below index the list.
    ASSERT_EQ(headings().size(), 3);
    EXPECT_EQ(headings()[0]->text(), "メニュー");
    EXPECT_EQ(headings()[1]->text(), "目的地");
    EXPECT_EQ(headings()[2]->text(), "コントロール設定");
    EXPECT_EQ(looks(0), (std::vector<ItemLook>{{"リセット", false}, {"終了", false}}));
    EXPECT_EQ(looks(1), (std::vector<ItemLook>{
                            {"東京", false}, {"アメリカ", true}, {"南極", false}, {"月", false}}));
    EXPECT_EQ(looks(2), (std::vector<ItemLook>{{"マウス", true}, {"キーボード", false}}));
    EXPECT_FALSE(window.menuBar()->isNativeMenuBar());
}

TEST_F(MenuTest, ChoosingTheMoonDuringARideStartsAFreshRideAndChecksOnlyTheMoon) {
    form.handle([this] {
        form.up();
        form.up();
    });
    // Gets a ride under way first, so that the zeros below tell a reset from a form nobody
    // touched.
    world.scheduler.advance(3000);
    destination(3)->trigger();
    EXPECT_EQ(form.ride.destination, 3);
    EXPECT_FALSE(form.Timer1.Enabled());
    EXPECT_FALSE(form.Timer2.Enabled());
    EXPECT_EQ(form.Label3.Caption, "残り10000");
    EXPECT_EQ(form.Label2.Caption, "TIME 0秒");
    EXPECT_EQ(form.Label1.Caption, "時速0キロ");
    const std::vector<ItemLook> shown = looks(1);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(shown[static_cast<std::size_t>(i)].checked, i == 3) << i;
    // The reset rewrote the captions with the best times, and the menu shows them.
    EXPECT_EQ(shown[3].caption, QString::fromStdString(form.N6.Caption));
    // Without this, the check above would also pass if neither caption had been rewritten.
    EXPECT_NE(shown[3].caption, "月");
}

TEST_F(MenuTest, ChoosingTheCheckedDestinationAgainKeepsItsCheckMark) {
    destination(1)->trigger();
    destination(1)->trigger();
    EXPECT_TRUE(destination(1)->isChecked());
    EXPECT_EQ(form.ride.destination, 0);
}

TEST_F(MenuTest, TheModeCommandsSwitchTheChecksAndThePanel) {
    item(2, 1)->trigger();
    EXPECT_EQ(looks(2), (std::vector<ItemLook>{{"マウス", false}, {"キーボード", true}}));
    EXPECT_TRUE(control("Panel3")->isHidden());
    // Chooses the item while it is checked: a bare toggle would clear the mark here.
    item(2, 1)->trigger();
    EXPECT_TRUE(item(2, 1)->isChecked());
    item(2, 0)->trigger();
    EXPECT_EQ(looks(2), (std::vector<ItemLook>{{"マウス", true}, {"キーボード", false}}));
    EXPECT_FALSE(control("Panel3")->isHidden());
}

TEST_F(MenuTest, ResetKeepsTheDestinationAndTheMode) {
    // Neither this destination nor the keyboard mode is checked at the start, so a reset that fell
    // back to the starting choices would show.
    destination(0)->trigger();
    item(2, 1)->trigger();
    form.handle([this] { form.up(); });
    item(0, 0)->trigger();
    EXPECT_EQ(form.ride.destination, 1);
    EXPECT_EQ(form.ride.speed, 0);
    EXPECT_TRUE(destination(0)->isChecked());
    EXPECT_TRUE(item(2, 1)->isChecked());
    EXPECT_TRUE(control("Panel3")->isHidden());
}

TEST_F(MenuTest, ExitClosesTheWindow) {
    item(0, 1)->trigger();
    EXPECT_FALSE(window.isVisible());
}

namespace {

// GameWindowTest already supplies the test base, so only the parameter interface is added;
// TestWithParam would bring in a second one.
class MenuKeyTest : public MenuTest, public ::testing::WithParamInterface<Qt::Key> {};

} // namespace

TEST_P(MenuKeyTest, AltOrF10MovesTheKeyboardIntoTheMenuBarAndEscLeavesIt) {
    chooseKeyboardMode();
    const Qt::Key way = GetParam();
    press(way);
    EXPECT_TRUE(window.menuBar()->hasFocus());
    EXPECT_EQ(window.menuBar()->activeAction(), headings()[0]);
    press(Qt::Key_Right);
    EXPECT_EQ(window.menuBar()->activeAction(), headings()[1]);
    press(Qt::Key_Escape);
    EXPECT_EQ(focusName(), "Form1");
    // Still the starting 16: the Right key above moved along the headings and did not steer the
    // rider.
    EXPECT_EQ(form.Image6.Left, 16);
    EXPECT_EQ(looks(1)[1].caption, "アメリカ");

    // The same key steers again once the menu is left, one step of 30 from 16 to 46.
    press(Qt::Key_Right);
    EXPECT_EQ(form.Image6.Left, 46);
}

INSTANTIATE_TEST_SUITE_P(AltAndF10, MenuKeyTest, ::testing::Values(Qt::Key_Alt, Qt::Key_F10));

TEST_F(MenuTest, InMouseModeAltLeavesThePanelAndEscGivesTheFocusBack) {
    // Button3 is not where the focus starts, so finding it there after Esc shows that it was given
    // back.
    control("Button3")->setFocus(Qt::OtherFocusReason);
    press(Qt::Key_Alt);
    EXPECT_TRUE(window.menuBar()->hasFocus());
    press(Qt::Key_Escape);
    EXPECT_EQ(focusName(), "Button3");
    EXPECT_EQ(form.Image6.Left, 16);
}
