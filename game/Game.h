#pragma once
// The game as the program assembles it: the form on its surroundings, the window that shows it,
// the boxes kept over that window and the gamepads, wired to one another. The program builds it on
// the toolkit's scheduler and boxes and the game's pictures; the tests and the benchmark build the
// same assembly on their own scheduler, boxes and pictures.
#include "Unit1/TForm1.h"
#include "window/FormWindow.h"
#include "window/WindowBoxes.h"
#include "window/WindowCloser.h"
#include "window/gamepads/Gamepads.h"

#include <string>

// What the game is built on, and what differs between the program, its tests and its benchmark.
struct GameWorld {
    Scheduler& scheduler;
    WindowBoxes& boxes;
    Beeper& beeper;
    RandomSource& random;
    TimeOfDay& clock;
    TuneDevice& tune;
    // The repeat of a held key, a held pad button and the pad's sticks.
    RepeatTiming keyRepeat;
};

class Game {
public:
    // The pictures are the form's own once it is built; the caller's may go.
    Game(const GameWorld& world, const DesignPictures& pictures);

    // Shows the window, marked with the launcher's startup id, and starts the gamepads once its
    // first frame is on the screen.
    void show(const std::string& startupId = {});

    // Made before the form, whose requests to close it carries to the window.
    WindowCloser closer;
    TForm1 form;
    FormWindow window;
    Gamepads pads;
};
