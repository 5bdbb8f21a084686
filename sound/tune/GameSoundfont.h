#pragma once
// Where the game's own soundfont lies: beside the program in its build folder, else in the data
// folder it was installed to.
#include <string>

inline constexpr const char* kGameSoundfontName = "piko.sf2";

// The soundfont in programFolder if there is one there, else the one in dataFolder (which need not
// exist: opening it then fails with the synthesizer's words, naming the file).
std::string gameSoundfontIn(const std::string& programFolder, const std::string& dataFolder);

// The same for this program and the data folder it was built for.
std::string gameSoundfont();
