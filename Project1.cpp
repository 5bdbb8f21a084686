// The program's entry: answers --help and --version, or opens the tune, builds the window Form1
// with its design, loads the best times and resets the ride, then runs the event loop until the
// window is closed.
#include "Unit1/TForm1.h"
#include "platform/CommandLine.h"
#include "platform/PlatformChoice.h"
#include "platform/SplitMixRandom.h"
#include "platform/SystemTimeOfDay.h"
#include "platform/fluid/FluidTune.h"
#include "platform/fluid/GameSoundfont.h"
#include "platform/fluid/TuneStreamName.h"
#include "platform/qt/ApplicationTitle.h"
#include "platform/qt/DesktopIdentity.h"
#include "platform/qt/ProgramEnd.h"
#include "platform/qt/QtBoxes.h"
#include "platform/qt/QtScheduler.h"
#include "platform/qt/SoundThemeBeeper.h"
#include "platform/qt/WindowCloser.h"
#include "platform/qt/WindowStateKeeper.h"
#include "window/FormWindow.h"
#include "window/QtPictures.h"

#include <QApplication>
#include <QFont>
#include <cstdio>

namespace {

constexpr const char* kTuneFile = "piko.mid";
// The mixer shows the game's name as the player knows it from its window and its menu entry,
// rather than the title the program's file name gives the boxes.
const TuneStreamName kTuneStream{GameName, GameIdText};

} // namespace

int main(int argc, char** argv) {
    if (const auto answer = commandLineAnswer(argc, argv, PIKO_VERSION)) {
        std::fputs(answer->c_str(), stdout);
        return 0;
    }
    // Before the tune's thread starts: the choice is written into the environment.
    choosePlatform(argc, argv);
    nameTuneStream(kTuneStream);
    // Loading the synthesizer and its soundfont takes longest; it goes on while the toolkit starts.
    auto opening = FluidTune::openInBackground(kTuneFile, {.soundfont = gameSoundfont()});
    // Pixel art keeps square pixels only at whole scale factors: a desktop at 150 % gets the
    // window at twice its size, one at 125 % at its own.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Round);
    QApplication application(argc, argv);
    presentAsDesktopGame();
    WindowStateKeeper fixedSize;
    // The boxes keep the system's font size in the window's Japanese gothic, so one font file
    // serves every text and no fallback fonts are loaded when the first box opens.
    QFont boxFont = QApplication::font();
    boxFont.setFamily(QStringLiteral("IPAPGothic"));
    QApplication::setFont(boxFont);

    std::unique_ptr<FluidTune> tune;
    try {
        tune = opening.get();
    } catch (const TuneOpenError& error) {
        showStartupError(startupErrorText(QString::fromUtf8(kTuneFile), error.what()));
        return programEnd(1);
    }

    const QString title = applicationTitle(QCoreApplication::applicationFilePath());
    QtScheduler scheduler;
    QtMessageBox messages(title);
    QtErrorBox errors(title);
    SoundThemeBeeper beeper;
    SplitMixRandom random;
    SystemTimeOfDay clock;
    WindowCloser closer;
    TForm1 form(Services{scheduler, messages, errors, beeper, random, clock, *tune, closer},
                loadDesignPictures());
    FormWindow window(form, scheduler);
    closer.setWindow(&window);
    messages.setOwner(&window);
    errors.setOwner(&window);
    form.afterEvent = [&window] { window.showLatest(); };
    messages.beforeOpen = [&window] { window.beforeBox(); };
    errors.beforeOpen = messages.beforeOpen;

    form.handle([&form] { form.FormCreate(); });
    window.show();
    return programEnd(QApplication::exec());
}
