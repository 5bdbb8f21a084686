#pragma once
// The game as the program assembles it: the form on its surroundings, the window that shows it,
// the boxes kept over that window and the gamepads, wired to one another. The program builds it on
// the toolkit's scheduler and boxes and the game's pictures; the tests and the benchmark build the
// same assembly on their own scheduler, boxes and pictures.
#include "Unit1/TForm1.h"
#include "window/FormWindow.h"
#include "window/WindowBoxes.h"
#include "window/WindowCloser.h"
#include "window/gamepads/CrashFeedback.h"
#include "window/gamepads/Gamepads.h"

#include <functional>
#include <string>

// What the game is built on, and what differs between the program, its tests and its benchmark.
struct GameWorld {
    Scheduler& scheduler;
    WindowBoxes& boxes;
    // The crash sound.
    Beeper& beeper;
    // Whether the desktop wants event feedback, the pads' rumble at a crash with the sound; asked
    // on a thread of its own.
    std::function<bool()> feedbackWanted;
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

    // Starts the gamepads once the first window is on the screen, runs the form's creation
    // handler, whose box, where it opens one, is that first window, then shows the game's window,
    // marked with the launcher's startup id.
    void start(const std::string& startupId = {});

    // Made before the form, whose requests to close it carries to the window.
    WindowCloser closer;
    // The form's beeper: the crash heard, and felt on the pads.
    CrashFeedback crash;
    TForm1 form;
    FormWindow window;
    Gamepads pads;
};
