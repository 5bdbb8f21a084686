#include "game/Play.h"

#include "game/Game.h"
#include "game/SystemTimeOfDay.h"
#include "platform/SplitMixRandom.h"
#include "sound/alert/DesktopSoundReader.h"
#include "sound/alert/SoundThemeBeeper.h"
#include "sound/tune/GameTuneOptions.h"
#include "sound/tune/PendingTune.h"
#include "window/ApplicationTitle.h"
#include "window/DesktopIdentity.h"
#include "window/DisplayBell.h"
#include "window/GameNames.h"
#include "window/Looks.h"
#include "window/QtBoxes.h"
#include "window/QtPictures.h"
#include "window/QtScheduler.h"
#include "window/WindowStateKeeper.h"
#include "window/WindowSystems.h"

#include <QApplication>

namespace {

// Whatever stopped the opening thread, the tune could not be opened.
std::unique_ptr<TuneDevice> openedTune(TuneOpening& opening) {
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

// Builds the game while the tune opens, hands it the tune, runs the form's creation handler, then
// shows the window and runs the event loop. A failure on the way unwinds the window before it was
// ever shown; the event loop's end unwinds every object of the game before the exit code is
// returned.
int runGame(TuneOpening& opening, const std::string& startupId) {
    const QString title = applicationTitle(QCoreApplication::applicationFilePath());
    QtScheduler scheduler;
    QtBoxes boxes(title);
    SoundThemeBeeper beeper({kGameName, kGameIdText}, windowSystem().displayName(),
                            ringDisplayBell);
    SplitMixRandom random;
    SystemTimeOfDay clock;
    PendingTune tune;
    Game game(GameWorld{scheduler, boxes, beeper,
                        [settings = DesktopSoundReader(windowSystem().displayName())] {
                            return settings.read().eventSounds;
                        },
                        random, clock, tune, windowSystem().keyRepeat()},
              loadDesignPictures());

    tune.opened(openedTune(opening));
    game.start(startupId);
    return QApplication::exec();
}

// The start-up error box, for a failure before the window showed.
int failedStart(const QString& text) {
    QtScheduler scheduler;
    showStartupErrorWithPads(text, scheduler, windowSystem().keyRepeat());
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

void showStartupErrorWithPads(const QString& text, Scheduler& scheduler, RepeatTiming timing) {
    Gamepads pads(windowSystem(), scheduler, timing);
    pads.startAfterFirstFrame();
    showStartupError(text);
}

TuneOpening openGameTune(const TuneOpener& open, const GameFiles& files) {
    return open(kTuneName, gameTuneOptions(files));
}

int playGame(int& argc, char** argv, const std::string& startupId, const TuneOpener& open) {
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
    // Loading the synthesizer and its soundfont takes longest; it goes on while the window is
    // built.
    TuneOpening opening = openGameTune(open, gameFiles());
    return windowSystem().endProgram(playOrFail(opening, startupId));
}
