#include "game/Game.h"

#include "game/FormWiring.h"
#include "window/WindowSystems.h"

Game::Game(const GameWorld& world, const DesignPictures& pictures)
    : form(Services{world.scheduler, world.boxes, world.boxes, world.beeper, world.random,
                    world.clock, world.tune, closer},
           pictures),
      window(form, world.scheduler, world.keyRepeat),
      pads(form, window, world.scheduler, world.keyRepeat) {
    connectFormToWindow(form, window, closer);
    keepBoxesOver(world.boxes, window);
}

void Game::show(const std::string& startupId) {
    windowSystem().carryStartupId(window, startupId);
    window.show();
    pads.startAfterFirstFrame();
}
