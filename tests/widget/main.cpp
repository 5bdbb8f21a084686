// The widget tests need one application object for the whole run, on the offscreen platform
// unless a display is asked for.
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef PIKO_PAD_REMOTE
    // SDL reads its function table from the pad remote, which names the test pads' nodes; set
    // before SDL's first call, which makes the table.
    if (qEnvironmentVariableIsEmpty("SDL_DYNAMIC_API"))
        qputenv("SDL_DYNAMIC_API", PIKO_PAD_REMOTE);
#endif
    QApplication application(argc, argv);
    // A test that closes its window must not end the application for the tests after it.
    QApplication::setQuitOnLastWindowClosed(false);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
