// The program's entry: answers --help and --version, or sets the process up, starts the toolkit,
// builds the window Form1 with its design while the tune opens, loads the best times and resets
// the ride, then shows the window and runs the event loop until it is closed. Any failure before
// the window shows ends the program with the start-up error box.
#include "Unit1/TForm1.h"
#include "entry/CommandLine.h"
#include "entry/PlatformChoice.h"
#include "entry/ProcessSetup.h"
#include "entry/SystemTimeOfDay.h"
#include "platform/SplitMixRandom.h"
#include "sound/alert/DesktopSoundReader.h"
#include "sound/alert/SoundThemeBeeper.h"
#include "sound/tune/FluidTune.h"
#include "sound/tune/GameTuneOptions.h"
#include "sound/tune/PendingTune.h"
#include "window/ApplicationTitle.h"
#include "window/DesktopIdentity.h"
#include "window/DisplayBell.h"
#include "window/FormWindow.h"
#include "window/FormWiring.h"
#include "window/Looks.h"
#include "window/QtBoxes.h"
#include "window/QtPictures.h"
#include "window/QtScheduler.h"
#include "window/WindowCloser.h"
#include "window/WindowStateKeeper.h"
#include "window/WindowSystem.h"
#include "window/gamepads/CrashFeedback.h"
#include "window/gamepads/Gamepads.h"
#include "window/x11/StartupId.h"
#include "window/x11/X11Display.h"

#include <QApplication>
#include <cstdio>
#include <future>
#include <memory>
#include <string>

namespace {

using TuneOpening = std::future<std::unique_ptr<FluidTune>>;

// Loading the synthesizer and its soundfont takes longest; it goes on while the window is built.
TuneOpening startOpeningTune() {
    return FluidTune::openInBackground(kTuneName, gameTuneOptions(gameFiles()));
}

// Whatever stopped the opening thread, the tune could not be opened.
std::unique_ptr<FluidTune> openedTune(TuneOpening& opening) {
    try {
        return opening.get();
    } catch (const std::exception& error) {
        throw TuneOpenError(error.what());
    }
}

// The toolkit's settings for the whole application, before its first window.
void setUpApplication() {
    presentAsDesktopGame();
    // The boxes keep the system's font size in the window's Japanese gothic, so one font file
    // serves every text and no fallback fonts are loaded when the first box opens.
    QApplication::setFont(inGameFamily(QApplication::font()));
}

// Builds Form1 while the tune opens, hands it the tune, runs its creation handler, then shows it
// and runs the event loop. A failure on the way unwinds the window before it was ever shown; the
// event loop's end unwinds every object of the game before the exit code is returned.
int runGame(TuneOpening& opening, const std::string& startupId) {
    const QString title = applicationTitle(QCoreApplication::applicationFilePath());
    QtScheduler scheduler;
    QtBoxes boxes(title);
    SoundThemeBeeper beeper({kGameName, kGameIdText}, x11DisplayName(), ringDisplayBell);
    CrashFeedback crash(beeper, [settings = DesktopSoundReader(x11DisplayName())] {
        return settings.read().eventSounds;
    });
    SplitMixRandom random;
    SystemTimeOfDay clock;
    WindowCloser closer;
    PendingTune tune;
    TForm1 form(Services{scheduler, boxes, boxes, crash, random, clock, tune, closer},
                loadDesignPictures());
    FormWindow window(form, scheduler, windowSystem().keyRepeat());
    connectFormToWindow(form, window, closer);
    keepBoxesOver(boxes, window);
    Gamepads pads(form, window, scheduler, windowSystem().keyRepeat());
    crash.rumbleOn(pads);

    tune.opened(openedTune(opening));
    // Before the creation handler, whose box, where it opens one, is the first window shown.
    pads.startAfterFirstFrame();
    form.handle([&form] { form.FormCreate(); });
    carryStartupId(window, startupId);
    window.show();
    return QApplication::exec();
}

// The start-up error box, for a failure before the window showed.
int failedStart(const QString& text) {
    QtScheduler scheduler;
    Gamepads pads(scheduler, windowSystem().keyRepeat());
    pads.startAfterFirstFrame();
    showStartupError(text);
    return 1;
}

// The game, or the start-up error box in its place; every object of either is gone on return.
int playOrFail(TuneOpening& opening, const std::string& startupId) {
    WindowStateKeeper fixedSize;
    try {
        return runGame(opening, startupId);
    } catch (const TuneOpenError& error) {
        return failedStart(startupErrorText(QString::fromUtf8(kTuneName), error.what()));
    } catch (const std::exception& error) {
        return failedStart(startupErrorText(error.what()));
    }
}

} // namespace

int main(int argc, char** argv) {
    if (const auto answer = commandLineAnswer(argc, argv, PIKO_VERSION)) {
        std::fputs(answer->c_str(), stdout);
        return 0;
    }
    // Without a display the toolkit would abort; the player gets a line of the program's own.
    if (const auto complaint = noDisplayMessage(argc, argv)) {
        std::fputs(complaint->c_str(), stderr);
        return 1;
    }
    const std::string startupId = setUpProcess(argc, argv, {kGameName, kGameIdText});
    // Pixel art keeps square pixels only at whole scale factors: a desktop at 150 % gets the
    // window at twice its size, one at 125 % at its own.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Round);
    // Before the tune's thread: the application sets the locale for the whole process, and takes
    // the launcher's startup id out of the environment, which it then answers when a window shows.
    QApplication application(argc, argv);
    // Before the tune's thread as well: the window's icon loads the toolkit's image plugins, and a
    // library this thread loads while that one loads the synthesizer's forty-odd waits for the
    // loader's lock until they are all in.
    setUpApplication();
    TuneOpening opening = startOpeningTune();
    return windowSystem().endProgram(playOrFail(opening, startupId));
}
