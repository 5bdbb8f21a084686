// The program's entry: opens the tune, builds the window Form1 with its design, loads the best
// times and resets the ride, then runs the event loop until the window is closed.
#include "Unit1/TForm1.h"
#include "platform/LcgRandom.h"
#include "platform/SystemTimeOfDay.h"
#include "platform/fluid/FluidTune.h"
#include "platform/fluid/GameSoundfont.h"
#include "platform/fluid/TuneStreamName.h"
#include "platform/qt/ApplicationTitle.h"
#include "platform/qt/FormWindow.h"
#include "platform/qt/QtBeeper.h"
#include "platform/qt/QtBoxes.h"
#include "platform/qt/QtPictures.h"
#include "platform/qt/QtScheduler.h"
#include "platform/qt/WindowCloser.h"

#include <QApplication>
#include <QFont>

namespace {

constexpr const char* kTuneFile = "piko.mid";
// The mixer shows the game's name as the player knows it from its window and its menu entry,
// rather than the title the program's file name gives the boxes.
const TuneStreamName kTuneStream{"PIKO!とことこ号", "io.github.pikotokoto.Piko"};

} // namespace

int main(int argc, char** argv) {
    nameTuneStream(kTuneStream);
    // Loading the synthesizer and its soundfont takes longest; it goes on while the toolkit starts.
    auto opening = FluidTune::openInBackground(kTuneFile, {.soundfont = gameSoundfont()});
    QApplication application(argc, argv);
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
        return 1;
    }

    const QString title = applicationTitle(QCoreApplication::applicationFilePath());
    QtScheduler scheduler;
    QtMessageBox messages(title);
    QtErrorBox errors(title);
    QtBeeper beeper;
    LcgRandom random;
    SystemTimeOfDay clock;
    WindowCloser closer;
    TForm1 form(Services{scheduler, messages, errors, beeper, random, clock, *tune, closer},
                loadDesignPictures());
    FormWindow window(form);
    closer.setWindow(&window);
    form.afterEvent = [&window] { window.showLatest(); };
    messages.beforeOpen = [&window] { window.showLatestNow(); };
    errors.beforeOpen = messages.beforeOpen;

    form.handle([&form] { form.FormCreate(); });
    window.show();
    return QApplication::exec();
}
