// The pads act on release of the left button inside them, and a double-click counts once.
#include "tests/widget/GameWindowTest.h"

#include <QMouseEvent>

namespace {

// Plays mouse input on the window's pads and buttons and checks the speed, the rider's position
// and the focus that result. Where the moment or place of a press and its release matters, send()
// delivers single events; elsewhere QTest::mouseClick plays a whole click.
class MouseTest : public GameWindowTest {
protected:
    static void send(QWidget* widget, QEvent::Type type, QPoint at,
                     Qt::MouseButton button = Qt::LeftButton) {
        // Qt reports the buttons still down after the event, so a release no longer includes its
        // own button.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
        QMouseEvent event(type, at, widget->mapToGlobal(at), button, held, Qt::NoModifier);
        // Delivered before the call returns, so the event can live on the stack and the result can
        // be checked at once.
        QApplication::sendEvent(widget, &event);
    }
    QPoint centre(const char* name) { return control(name)->rect().center(); }
};

} // namespace

TEST_F(MouseTest, APadActsOnReleaseInsideIt) {
    QWidget* pad = control("Panel1");
    send(pad, QEvent::MouseButtonPress, centre("Panel1"));
    EXPECT_EQ(form.ride.speed, 0);
    send(pad, QEvent::MouseButtonRelease, centre("Panel1"));
    EXPECT_EQ(form.ride.speed, 5);
    EXPECT_EQ(form.Label1.Caption, "時速5キロ");
}

TEST_F(MouseTest, APadReleasedOutsideItOrWithTheRightButtonDoesNothing) {
    QWidget* pad = control("Panel1");
    send(pad, QEvent::MouseButtonPress, centre("Panel1"));
    // Five pixels past the right edge, yet sent to the pad itself, as Qt does for the widget that
    // took the press.
    send(pad, QEvent::MouseButtonRelease, QPoint(pad->width() + 5, 5));
    send(pad, QEvent::MouseButtonPress, centre("Panel1"), Qt::RightButton);
    send(pad, QEvent::MouseButtonRelease, centre("Panel1"), Qt::RightButton);
    EXPECT_EQ(form.ride.speed, 0);
}

TEST_F(MouseTest, TwoClicksFormingADoubleClickOnAPadCountOnce) {
    // The toolkit delivers a double-click as press, release, double-click, release.
    QWidget* pad = control("Panel1");
    send(pad, QEvent::MouseButtonPress, centre("Panel1"));
    send(pad, QEvent::MouseButtonRelease, centre("Panel1"));
    send(pad, QEvent::MouseButtonDblClick, centre("Panel1"));
    send(pad, QEvent::MouseButtonRelease, centre("Panel1"));
    // The first release already gave 5; counting the double-click as well would give 10.
    EXPECT_EQ(form.ride.speed, 5);
}

TEST_F(MouseTest, ClickingAPadLeavesTheFocusWhereItWas) {
    QTest::mouseClick(control("Panel2"), Qt::LeftButton);
    EXPECT_EQ(focusName(), "Button1");
}

TEST_F(MouseTest, EachControlCallsItsOperation) {
    QTest::mouseClick(control("Panel1"), Qt::LeftButton);
    QTest::mouseClick(control("Panel1"), Qt::LeftButton);
    QTest::mouseClick(control("Panel2"), Qt::LeftButton);
    // Twice 5 up and once 5 down leaves 5.
    EXPECT_EQ(form.ride.speed, 5);
    QTest::mouseClick(control("Button3"), Qt::LeftButton);
    QTest::mouseClick(control("Button3"), Qt::LeftButton);
    QTest::mouseClick(control("Button2"), Qt::LeftButton);
    // Two steps right and one left end one step of 30 from the starting 16.
    EXPECT_EQ(form.Image6.Left, 46);
    QTest::mouseClick(control("Button1"), Qt::LeftButton);
    EXPECT_EQ(form.Image6.Top, 0);
    QTest::mouseClick(control("Button4"), Qt::LeftButton);
    EXPECT_EQ(form.Image6.Top, 24);
}
