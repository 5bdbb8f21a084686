#pragma once
// The small fixture and file helpers the best-times tests share.
#include "tests/support/TempFolder.h"
#include "tests/support/UnprivilegedUser.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <pwd.h>
#include <stdexcept>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// Runs each test inside a fresh temporary folder, as the game runs inside its play folder.
class InTempFolder : public ::testing::Test {
protected:
    void SetUp() override {
        m_previous = std::filesystem::current_path();
        std::filesystem::current_path(folder.path());
    }
    void TearDown() override { std::filesystem::current_path(m_previous); }

    TempFolder folder;

private:
    std::filesystem::path m_previous;
};

inline void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out.flush())
        throw std::runtime_error("cannot write " + path);
}

// The file's bytes, or nothing when it cannot be read as a file.
inline std::optional<std::string> readBytes(const std::string& path) {
    if (!std::filesystem::is_regular_file(path))
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// How the copies that a save of "piko.sav" writes beside it begin; six letters or digits follow.
inline const std::string kSaveCopyPrefix = ".piko.sav.piko-unfinished-save.";

// Copies a save leaves beside "piko.sav" while it writes.
inline std::vector<std::string> saveCopiesIn(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(kSaveCopyPrefix))
            names.push_back(name);
    }
    return names;
}

// Whether another game could take its turn at the folder right now.
inline bool folderCanBeLocked(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool locked = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    if (fd >= 0)
        ::close(fd);
    return locked;
}

// The test's folder as one its player may write but not read (0300), the folder and its piko.sav
// the player's own, as the user "nobody" where the tests run as root, for as long as it lives.
class UnreadablePlayFolder {
public:
    explicit UnreadablePlayFolder(const std::string& folder)
        : m_folder(folder), m_player(handedToThePlayer(folder)) {
        if (::chmod(folder.c_str(), 0300) != 0)
            throw std::runtime_error("cannot take the read permission from " + folder);
        const int opened = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
        if (opened >= 0) {
            ::close(opened);
            throw std::runtime_error(folder + " can still be read");
        }
    }
    UnreadablePlayFolder(const UnreadablePlayFolder&) = delete;
    UnreadablePlayFolder& operator=(const UnreadablePlayFolder&) = delete;
    ~UnreadablePlayFolder() { ::chmod(m_folder.c_str(), 0700); }

private:
    static const std::string& handedToThePlayer(const std::string& folder) {
        if (::geteuid() != 0)
            return folder;
        const passwd* player = ::getpwnam("nobody");
        const std::string file = folder + "/piko.sav";
        if (!player || ::chown(folder.c_str(), player->pw_uid, player->pw_gid) != 0 ||
            ::chown(file.c_str(), player->pw_uid, player->pw_gid) != 0)
            throw std::runtime_error("cannot give " + folder + " to the user nobody");
        return folder;
    }

    std::string m_folder;
    UnprivilegedUser m_player;
};
