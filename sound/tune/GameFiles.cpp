#include "sound/tune/GameFiles.h"

#include <filesystem>
#include <system_error>

#ifndef PIKO_DATA_FROM_PROGRAM
#error "PIKO_DATA_FROM_PROGRAM names the installed data folder relative to the program's"
#endif

namespace {

std::string gameFileIn(const std::string& name, const std::string& programFolder,
                       const std::string& dataFolder) {
    const std::filesystem::path beside = std::filesystem::path(programFolder) / name;
    std::error_code error;
    if (!programFolder.empty() && std::filesystem::is_regular_file(beside, error))
        return beside.string();
    return (std::filesystem::path(dataFolder) / name).string();
}

} // namespace

GameFiles gameFilesIn(const std::string& programFolder, const std::string& dataFolder) {
    return {gameFileIn(kGameSoundfontName, programFolder, dataFolder),
            gameFileIn(kTuneName, programFolder, dataFolder)};
}

GameFiles gameFiles() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    // The data folder is found from the program's, so that a staged install, a package under /usr
    // and a local install under /usr/local all find theirs.
    const std::filesystem::path folder = error ? std::filesystem::path() : program.parent_path();
    return gameFilesIn(folder.string(),
                       (folder / PIKO_DATA_FROM_PROGRAM).lexically_normal().string());
}
