// The program's entry: answers --help and --version, or builds the window Form1 with its design
// while the tune opens, loads the best times and resets the ride, then shows the window and runs
// the event loop until it is closed. Any failure before the window shows ends the program with
// the start-up error box.
#include "Unit1/TForm1.h"
#include "platform/CommandLine.h"
#include "platform/FileBytes.h"
#include "platform/PendingTune.h"
#include "platform/PlatformChoice.h"
#include "platform/SplitMixRandom.h"
#include "platform/SystemTimeOfDay.h"
#include "platform/fluid/FluidTune.h"
#include "platform/fluid/GameSoundfont.h"
#include "platform/fluid/TuneStreamName.h"
#include "platform/qt/ApplicationTitle.h"
#include "platform/qt/DesktopIdentity.h"
#include "platform/qt/DesktopRepeat.h"
#include "platform/qt/ProgramEnd.h"
#include "platform/qt/QtBoxes.h"
#include "platform/qt/QtScheduler.h"
#include "platform/qt/SoundThemeBeeper.h"
#include "platform/qt/StartupNotification.h"
#include "platform/qt/WindowCloser.h"
#include "platform/qt/WindowStateKeeper.h"
#include "window/FormWindow.h"
#include "window/QtPictures.h"

#include <QApplication>
#include <QFont>
#include <cstdio>
#include <future>
#include <memory>
#include <string>

namespace {

constexpr const char* kTuneFile = "piko.mid";
// The mixer shows the game's name as the player knows it from its window and its menu entry,
// rather than the title the program's file name gives the boxes.
const TuneStreamName kTuneStream{GameName, GameIdText};

using TuneOpening = std::future<std::unique_ptr<FluidTune>>;

// Whatever stopped the opening thread, the tune could not be opened.
std::unique_ptr<FluidTune> openedTune(TuneOpening& opening) {
    try {
        return opening.get();
    } catch (const std::exception& error) {
        throw TuneOpenError(error.what());
    }
}

// Builds Form1 while the tune opens, hands it the tune, runs its creation handler, then shows it
// and runs the event loop. A failure on the way unwinds the window before it was ever shown.
int runGame(TuneOpening& opening, const std::string& startupId) {
    const QString title = applicationTitle(QCoreApplication::applicationFilePath());
    QtScheduler scheduler;
    QtMessageBox messages(title);
    QtErrorBox errors(title);
    SoundThemeBeeper beeper;
    SplitMixRandom random;
    SystemTimeOfDay clock;
    WindowCloser closer;
    PendingTune tune;
    TForm1 form(Services{scheduler, messages, errors, beeper, random, clock, tune, closer},
                loadDesignPictures());
    FormWindow window(form, scheduler, desktopRepeatTiming());
    closer.setWindow(&window);
    messages.setOwner(&window);
    errors.setOwner(&window);
    form.afterEvent = [&window] { window.showLatest(); };
    messages.beforeOpen = [&window] { window.beforeBox(); };
    errors.beforeOpen = messages.beforeOpen;

    tune.opened(openedTune(opening));
    form.handle([&form] { form.FormCreate(); });
    showAsLaunched(window, startupId);
    return programEnd(QApplication::exec());
}

} // namespace

int main(int argc, char** argv) {
    prepareProcessForSaves();
    if (const auto answer = commandLineAnswer(argc, argv, PIKO_VERSION)) {
        std::fputs(answer->c_str(), stdout);
        return 0;
    }
    // Before the tune's thread starts: the choice is written into the environment.
    choosePlatform(argc, argv);
    nameTuneStream(kTuneStream);
    const std::string startupId = takeStartupId();
    // Loading the synthesizer and its soundfont takes longest; it goes on while the toolkit starts
    // and the window is built. A player's own tune may ask for instruments the game's soundfont
    // lacks; it gets the full set, and plays at a player's level rather than the game tune's.
    TuneOpening opening = FluidTune::openInBackground(
        kTuneFile, {.soundfont = SoundfontChoice::ownOrComplete(gameSoundfont(), TimGM6mbSoundfont),
                    .level = TuneLevel(gameTune())});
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

    try {
        return runGame(opening, startupId);
    } catch (const TuneOpenError& error) {
        endLaunch(startupId);
        showStartupError(startupErrorText(QString::fromUtf8(kTuneFile), error.what()));
    } catch (const std::exception& error) {
        endLaunch(startupId);
        showStartupError(startupErrorText(error.what()));
    }
    return programEnd(1);
}
