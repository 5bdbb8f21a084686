/*
 * Picks the soundfont's path: the file beside the running program if there is one, otherwise the
 * one in the data folder, which is not checked for existence.
 */
#include "GameSoundfont.h"

#include <filesystem>
#include <system_error>

#ifndef PIKO_DATA_DIR
#error "PIKO_DATA_DIR names the folder the game's data is installed to"
#endif

std::string gameSoundfontIn(const std::string& programFolder, const std::string& dataFolder) {
    const std::filesystem::path beside = std::filesystem::path(programFolder) / GameSoundfontName;
    std::error_code error;
    if (!programFolder.empty() && std::filesystem::is_regular_file(beside, error))
        return beside.string();
    return (std::filesystem::path(dataFolder) / GameSoundfontName).string();
}

std::string gameSoundfont() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    // When the link cannot be read, the empty folder skips the first choice, which would otherwise
    // look in the current directory.
    return gameSoundfontIn(error ? std::string() : program.parent_path().string(), PIKO_DATA_DIR);
}
