#pragma once
// Where the game's own soundfont and tune lie: beside the program in its build folder, else in the
// data folder they were installed to.
#include <string>

inline constexpr const char* kGameSoundfontName = "piko.sf2";
inline constexpr const char* GameTuneName = "piko.mid";

// The file of this name in programFolder if there is one there, else the one in dataFolder (which
// need not exist: opening it then fails with the opener's words, naming the file).
std::string gameFileIn(const std::string& name, const std::string& programFolder,
                       const std::string& dataFolder);

inline std::string gameSoundfontIn(const std::string& programFolder,
                                   const std::string& dataFolder) {
    return gameFileIn(kGameSoundfontName, programFolder, dataFolder);
}

// The same for this program and the data folder it was built for.
std::string gameFile(const std::string& name);

inline std::string gameSoundfont() {
    return gameFile(kGameSoundfontName);
}
inline std::string gameTune() {
    return gameFile(GameTuneName);
}
