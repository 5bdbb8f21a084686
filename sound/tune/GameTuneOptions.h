#pragma once
// How the game plays the tune of its play folder: through the game's own soundfont when that holds
// every preset the tune asks for, else through the complete set it was cut from; at the level the
// game's own tune was mixed for when it is that tune, else at a player's tune's level.
#include "sound/tune/FluidTune.h"
#include "sound/tune/GameFiles.h"

TuneOptions gameTuneOptions(const GameFiles& files, AudioOutput output = AudioOutput::Device);
