#include "FileBytes.h"

#include "GameError.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

GameError cannotOpen(const std::string& path) {
    return GameError("ファイル " + path + " は開けません");
}

GameError cannotCreate(const std::string& path) {
    return GameError("ファイル " + path + " を作成できません");
}

GameError writeFailed() {
    return GameError("ストリームへの書き込みエラー");
}

// mkostemp's six random characters.
constexpr std::size_t kUniqueLength = 6;

struct Location {
    std::string folder;
    std::string name;
};

Location locate(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return {".", path};
    return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

// Copies are hidden files beside the target, ".<name>.XXXXXX".
std::string copyPrefix(const Location& at) {
    return "." + at.name + ".";
}

bool isLeftoverCopy(const std::string& entry, const std::string& prefix) {
    if (entry.size() != prefix.size() + kUniqueLength || entry.compare(0, prefix.size(), prefix))
        return false;
    for (std::size_t i = prefix.size(); i < entry.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(entry[i])))
            return false;
    return true;
}

// A save killed between making its copy and renaming it leaves the copy behind; the next save
// sweeps such copies away, so at most one is ever lying about. Two games saving into one folder
// at the same instant could sweep each other's copy: the loser reports that it cannot create the
// file, and the file itself stays whole.
void sweepLeftoverCopies(const Location& at) {
    const std::string prefix = copyPrefix(at);
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(at.folder, ignored))
        if (isLeftoverCopy(entry.path().filename().string(), prefix))
            ::unlink(entry.path().c_str());
}

mode_t permissionsFor(const std::string& path) {
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode))
        return old.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0644 & ~mask;
}

void writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            throw writeFailed();
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

// The copy being written: removed again unless it was put in place.
class PendingCopy {
public:
    PendingCopy(std::string path, int fd) : m_path(std::move(path)), m_fd(fd) {}
    PendingCopy(const PendingCopy&) = delete;
    PendingCopy& operator=(const PendingCopy&) = delete;
    ~PendingCopy() {
        if (m_fd >= 0)
            ::close(m_fd);
        if (!m_renamed)
            ::unlink(m_path.c_str());
    }

    int fd() const { return m_fd; }
    const std::string& path() const { return m_path; }

    // Closing can be where a full disk or a quota first shows.
    bool close() {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }
    void renamed() { m_renamed = true; }

private:
    std::string m_path;
    int m_fd;
    bool m_renamed = false;
};

// The rename is already done; this only makes it last through a power cut, so a folder that
// cannot be synced does not undo a save that has happened.
void syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// Reads to the end; false when it is not a regular file or a read fails.
bool readAll(int fd, std::string& bytes) {
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0)
            return true;
        if (got > 0)
            bytes.append(buffer, static_cast<std::size_t>(got));
        else if (errno != EINTR)
            return false;
    }
}

} // namespace

std::string readFileBytes(const std::string& path) {
    // No lock is taken: a save renames a finished copy over the file, so every reader gets the
    // old file or the new one whole. O_NONBLOCK only keeps a FIFO by that name from stalling us.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        throw cannotOpen(path);
    std::string bytes;
    const bool whole = readAll(fd, bytes);
    ::close(fd);
    if (!whole)
        throw cannotOpen(path);
    return bytes;
}

void replaceFileBytes(const std::string& path, std::string_view bytes) {
    const Location at = locate(path);
    sweepLeftoverCopies(at);
    std::string copyPath = at.folder + "/" + copyPrefix(at) + std::string(kUniqueLength, 'X');
    const int fd = ::mkostemp(copyPath.data(), O_CLOEXEC);
    if (fd < 0)
        throw cannotCreate(path);
    PendingCopy copy(copyPath, fd);
    if (::fchmod(copy.fd(), permissionsFor(path)) != 0)
        throw cannotCreate(path);
    writeAll(copy.fd(), bytes);
    if (::fsync(copy.fd()) != 0 || !copy.close())
        throw writeFailed();
    if (::rename(copy.path().c_str(), path.c_str()) != 0)
        throw cannotCreate(path);
    copy.renamed();
    syncFolder(at.folder);
}
