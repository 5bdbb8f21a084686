/*
 * Builds the parts in the order the header declares them, each from those before it, then wires
 * them together; start sets the result going.
 */
#include "game/Game.h"

#include "game/FormWiring.h"
#include "window/WindowSystems.h"

Game::Game(const GameWorld& world, const DesignPictures& pictures)
    : crash(world.beeper, world.feedbackWanted),
      form(Services{world.scheduler, world.boxes, world.boxes, crash, world.random, world.clock,
                    world.tune, closer},
           pictures),
      window(form, world.scheduler, world.keyRepeat),
      pads(windowSystem(), form, window, world.scheduler, world.keyRepeat) {
    connectFormToWindow(form, window, closer);
    keepBoxesOver(world.boxes, window);
    // The pads need the form and the window, which are built after crash, so crash can be given
    // them only here.
    crash.rumbleOn(pads);
}

void Game::start(const std::string& startupId) {
    pads.startAfterFirstFrame();
    form.handle([this] { form.FormCreate(); });
    windowSystem().carryStartupId(window, startupId);
    window.show();
}
