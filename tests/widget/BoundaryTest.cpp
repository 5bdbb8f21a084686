// The one boundary every event passes through, with the window and the toolkit's timers around
// it: an error becomes the error box, and the program goes on.
#include "platform/GameError.h"
#include "tests/widget/GameWindowTest.h"
#include "window/QtScheduler.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

// Runs the test in an empty folder, where the best-times file is missing.
class EmptyFolderTest : public GameWindowTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_folder.isValid());
        m_previous = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(m_folder.path()));
        GameWindowTest::SetUp();
    }
    void TearDown() override { QDir::setCurrent(m_previous); }

private:
    QTemporaryDir m_folder;
    QString m_previous;
};

} // namespace

TEST_F(EmptyFolderTest, AFailingLoadShowsTheErrorBoxAndThePlayGoesOn) {
    form.handle([this] { form.FormCreate(); });
    ASSERT_EQ(world.errors.shown.size(), 1u);
    EXPECT_EQ(world.errors.shown[0].back(), '.');
    // The reset never ran: the drive timer still runs as designed.
    EXPECT_TRUE(form.Timer1.Enabled());
    EXPECT_EQ(form.Timer1.Interval(), 500);
    QTest::mouseClick(control("Panel1"), Qt::LeftButton);
    EXPECT_EQ(form.ride.speed, 5);
}

TEST_F(GameWindowTest, AnErrorInATickOfTheToolkitsTimersShowsTheErrorBoxAndTheTimerTicksOn) {
    QtScheduler scheduler;
    TTimer timer(scheduler, 10, true);
    timer.setOnTimer([this] { form.handle([] { throw GameError("テストの故障"); }); });
    EXPECT_TRUE(QTest::qWaitFor([this] { return world.errors.shown.size() >= 3; }, 2000));
    EXPECT_EQ(world.errors.shown[0], "テストの故障.");
    EXPECT_TRUE(timer.Enabled());
}
