// The program runs the game library's own assembly: the tune opened with the game's options, the
// boxes kept over the window, and the gamepads started after the window's first frame.
#include "game/Play.h"
#include "platform/FileBytes.h"
#include "tests/support/TempFolder.h"
#include "tests/widget/GameWindowTest.h"

#include <QDialog>
#include <QTimer>
#include <QWindow>
#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <span>

namespace {

class GameTest : public GameWindowTest {
protected:
    GameTest() : GameWindowTest(Boxes::Toolkit) {}
};

std::span<const std::uint8_t> bytesOf(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

} // namespace

TEST_F(GameTest, TheProgramsTuneBoxesAndPadsAreWiredAsTheGameWiresThem) {
    // The tune of the play folder, with the game's soundfont and its own tune's level.
    std::string openedPath;
    std::optional<TuneOptions> openedWith;
    TuneOpening opening = openGameTune(
        [&](std::string path, TuneOptions options) {
            openedPath = path;
            openedWith = options;
            std::promise<std::unique_ptr<TuneDevice>> opened;
            opened.set_value(std::make_unique<ScriptedTune>());
            return opened.get_future();
        },
        gameFilesIn(PIKO_BINARY_DIR, PIKO_SOURCE_DIR "/assets"));
    EXPECT_NE(opening.get(), nullptr);
    EXPECT_EQ(openedPath, "piko.mid");
    ASSERT_TRUE(openedWith.has_value());
    const std::string gameTune = readFileBytes(PIKO_SOURCE_DIR "/assets/piko.mid");
    EXPECT_EQ(openedWith->level.gainFor(bytesOf(gameTune)), TuneLevel::kGameTuneGain);
    EXPECT_EQ(openedWith->level.gainFor(bytesOf(gameTune + "x")), TuneLevel::kPlayersTuneGain);
    EXPECT_EQ(openedWith->soundfont.forTune(bytesOf(gameTune)), PIKO_BINARY_DIR "/piko.sf2");
    EXPECT_EQ(openedWith->output, AudioOutput::Device);

    // A box a handler opens comes over the window, which already shows what the handler did.
    const QWindow* boxOwner = nullptr;
    std::optional<bool> panelHiddenUnderTheBox;
    QTimer inBox;
    QObject::connect(&inBox, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!box || !box->isActiveWindow() || panelHiddenUnderTheBox)
            return;
        boxOwner = box->windowHandle()->transientParent();
        panelHiddenUnderTheBox = control("Panel3")->isHidden();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    inBox.start(10);
    form.handle([this] {
        form.N4Click();
        toolkitBoxes.show("東京に着きました。");
    });
    EXPECT_EQ(boxOwner, window.windowHandle());
    EXPECT_EQ(panelHiddenUnderTheBox, true);

    // SDL's start costs milliseconds, which the window's first frame never waits for. The form's
    // creation handler reads the best times of the folder it plays in.
    window.hide();
    QCoreApplication::processEvents();
    const TempFolder playFolder;
    std::ofstream(std::filesystem::path(playFolder.path()) / "piko.sav", std::ios::binary)
        << "0\r\n0\r\n0\r\n0\r\n";
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(playFolder.path());
    Game::start();
    std::filesystem::current_path(before);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
    EXPECT_NE(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u);
}
