#pragma once
// The program after its process set-up: the toolkit's application, the game's tune opened on a
// thread of its own while the window is built, the game until its window closes, or the start-up
// error box in its place. The program opens the tune with the synthesizer; the benchmark's build
// without one opens a tune that never sounds.
#include "platform/services.h"
#include "sound/tune/FluidTune.h"
#include "sound/tune/GameFiles.h"
#include "window/keys/KeyRepeat.h"

#include <functional>
#include <future>
#include <memory>
#include <string>

class QString;

using TuneOpening = std::future<std::unique_ptr<TuneDevice>>;
// Starts opening the tune file at `midiPath` with `options`; get() gives the tune or throws what
// stopped it.
using TuneOpener = std::function<TuneOpening(std::string midiPath, TuneOptions options)>;

// Starts opening the tune of the folder the game plays in, with the game's options for it: its own
// soundfont and its own tune's level, from `files`.
TuneOpening openGameTune(const TuneOpener& open, const GameFiles& files);

// The start-up error box, with the gamepads started for it, since it is the only window shown;
// returns when it is closed.
void showStartupErrorWithPads(const QString& text, Scheduler& scheduler, RepeatTiming timing);

// Plays the game with the tune `open` opens; returns the program's exit code. `argc` and `argv`
// go to the toolkit, which keeps them; `startupId` is the launcher's, which the window carries.
int playGame(int& argc, char** argv, const std::string& startupId, const TuneOpener& open);
