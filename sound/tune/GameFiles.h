#pragma once
// Where the game's own soundfont and tune lie: beside the program in its build folder, else in the
// data folder they were installed to.
#include <string>

inline constexpr const char* kGameSoundfontName = "piko.sf2";
// The tune the game opens in the folder it plays in, by this name, and the name of its own tune.
inline constexpr const char* kTuneName = "piko.mid";

struct GameFiles {
    std::string soundfont;
    std::string tune;
};

// Each file in programFolder if there is one of its name there, else the one in dataFolder (which
// need not exist: opening it then fails with the opener's words, naming the file).
GameFiles gameFilesIn(const std::string& programFolder, const std::string& dataFolder);

// The same for this program and the data folder it was built for.
GameFiles gameFiles();
