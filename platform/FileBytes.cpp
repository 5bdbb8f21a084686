#include "platform/FileBytes.h"

#include "platform/GameError.h"

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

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

// Four lines of seconds and whatever notes a player keeps below them stay far below this; a file
// much larger only makes the destination menu slow to open, its first line one caption. Reading
// and writing share it, so the game never writes a file that its next start would refuse.
constexpr std::size_t kLargestFile = 64 * 1024;

// mkostemp's six random characters.
constexpr std::size_t kUniqueLength = 6;

// What new files get taken away from 0644; until the process is readied, all but the owner's.
mode_t g_creationMask = 077;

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

// Copies are hidden files beside the target, ".<name>.piko-unfinished-save.XXXXXX": a mark no
// player gives a file of their own, such as ".piko.sav.backup", so the sweep takes only copies.
std::string copyPrefix(const Location& at) {
    return "." + at.name + ".piko-unfinished-save.";
}

bool isLeftoverCopy(const std::string& entry, const std::string& prefix) {
    if (entry.size() != prefix.size() + kUniqueLength || entry.compare(0, prefix.size(), prefix))
        return false;
    for (std::size_t i = prefix.size(); i < entry.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(entry[i])))
            return false;
    return true;
}

// The file a save writes: the one a chain of symbolic links ends at, so that a player's link to
// a file kept elsewhere goes on pointing at the new best times. A relative link counts from the
// folder the link lies in.
std::string followLinks(const std::string& path) {
    constexpr int kMostLinks = 40;
    std::string target = path;
    for (int links = 0; links < kMostLinks; ++links) {
        std::error_code notALink;
        const auto to = std::filesystem::read_symlink(target, notALink);
        if (notALink)
            return target;
        target = to.is_absolute() ? to.string() : locate(target).folder + "/" + to.string();
    }
    throw cannotCreate(path);
}

// A save killed between making its copy and renaming it leaves the copy behind; the next save
// sweeps such copies away, so at most one is ever lying about. Only a regular file of that name
// owned by this user can be such a copy: a link, or another user's file, stays. Two games save
// into one folder in turn (FolderLock); where the lock cannot be had and they save at the same
// instant, one could sweep the other's copy: the loser reports that it cannot create the file,
// and the file itself stays whole. A folder that cannot be read to its end keeps the rest of its
// copies for a later save; the save itself does not need the sweep.
void sweepLeftoverCopies(const Location& at) {
    const std::string prefix = copyPrefix(at);
    std::error_code unreadable;
    for (std::filesystem::directory_iterator entry(at.folder, unreadable), end;
         !unreadable && entry != end; entry.increment(unreadable)) {
        struct stat info {};
        if (isLeftoverCopy(entry->path().filename().string(), prefix) &&
            ::lstat(entry->path().c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            info.st_uid == ::geteuid())
            ::unlink(entry->path().c_str());
    }
}

// An open file descriptor, closed when it goes.
class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int fd) : m_fd(fd) {}
    Descriptor(Descriptor&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    Descriptor& operator=(Descriptor&&) = delete;
    ~Descriptor() { close(); }

    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    // Closing can be where a full disk or a quota first shows.
    bool close() { return m_fd < 0 || ::close(std::exchange(m_fd, -1)) == 0; }

private:
    int m_fd = -1;
};

// The regular file a save replaces, if there is one, already open for writing: the open is the
// proof that this save may change it. What it is comes from the open file itself, not from its
// name, which may have been given to another file in between.
struct OldFile {
    Descriptor writable;
    struct stat info {};
};

// A file marked read-only (no write permission for anyone) is refused whoever saves, root
// included, as a player who marked it so expects; beyond that the kernel decides, as it does for
// every program that writes the file.
OldFile openOldFile(const std::string& target, const std::string& path) {
    // Only a regular file is opened: opening a device can act on it.
    struct stat named {};
    if (::stat(target.c_str(), &named) != 0 || !S_ISREG(named.st_mode))
        return OldFile{};
    // O_NONBLOCK and O_NOCTTY only keep whatever was put there since the stat from stalling us or
    // becoming our terminal.
    OldFile old{Descriptor(::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC))};
    if (!old.writable.valid() || ::fstat(old.writable.get(), &old.info) != 0 ||
        !S_ISREG(old.info.st_mode) || (old.info.st_mode & 0222) == 0)
        throw cannotCreate(path);
    return old;
}

mode_t permissionsFor(const OldFile& old) {
    if (old.writable.valid())
        return old.info.st_mode & 07777;
    return 0644 & ~g_creationMask;
}

// Gives the copy the old file's owner and group; false when this user may not.
bool keepOwner(int fd, const OldFile& old) {
    return !old.writable.valid() || ::fchown(fd, old.info.st_uid, old.info.st_gid) == 0;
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
        if (!m_renamed)
            ::unlink(m_path.c_str());
    }

    Descriptor& fd() { return m_fd; }
    const std::string& path() const { return m_path; }
    void renamed() { m_renamed = true; }

private:
    std::string m_path;
    Descriptor m_fd;
    bool m_renamed = false;
};

// The rename is already done; this only makes it last through a power cut, so a folder that
// cannot be synced does not undo a save that has happened.
void syncFolder(const std::string& folder) {
    const Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.valid())
        ::fsync(fd.get());
}

// Where a copy cannot stand in for the file (the folder takes no new file, the file has other
// names, or a copy cannot be given its owner): the new bytes go over the old ones in one write
// and only then is the file cut to their length, so a kill never finds it emptied. A kill between
// the write and the cut leaves a shorter new content followed by the old one's tail; one inside the
// write, the new bytes' first pages before the old rest.
void overwriteInPlace(const OldFile& old, std::string_view bytes) {
    const int fd = old.writable.get();
    writeAll(fd, bytes);
    if (::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0 || ::fsync(fd) != 0)
        throw writeFailed();
}

void replaceThroughCopy(PendingCopy& copy, const OldFile& old, const std::string& target,
                        const std::string& path, std::string_view bytes) {
    if (::fchmod(copy.fd().get(), permissionsFor(old)) != 0)
        throw cannotCreate(path);
    writeAll(copy.fd().get(), bytes);
    if (::fsync(copy.fd().get()) != 0 || !copy.fd().close())
        throw writeFailed();
    if (::rename(copy.path().c_str(), target.c_str()) != 0)
        throw cannotCreate(path);
    copy.renamed();
}

// Reads to the end; false when it is not a regular file, is larger than a best-times file ever
// is, or a read fails. The size is known before the first read, so a damaged file (a crash's NUL
// bytes, a sparse file of gigabytes) is refused without being read; one that grows meanwhile is
// refused once it passes the size.
bool readAll(int fd, std::string& bytes) {
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        static_cast<std::size_t>(info.st_size) > kLargestFile)
        return false;
    char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0)
            return true;
        if (got > 0)
            bytes.append(buffer, static_cast<std::size_t>(got));
        else if (errno != EINTR)
            return false;
        if (bytes.size() > kLargestFile)
            return false;
    }
}

} // namespace

std::string readFileBytes(const std::string& path) {
    // No lock is taken: a save renames a finished copy over the file, so every reader gets the
    // old file or the new one whole (except where the save has to write over the file).
    // O_NONBLOCK only keeps a FIFO by that name from stalling us.
    const Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    std::string bytes;
    if (!fd.valid() || !readAll(fd.get(), bytes))
        throw cannotOpen(path);
    return bytes;
}

void useCreationMask(mode_t mask) {
    g_creationMask = mask;
}

void replaceFileBytes(const std::string& path, std::string_view bytes) {
    if (bytes.size() > kLargestFile)
        throw writeFailed();
    const std::string target = followLinks(path);
    const OldFile old = openOldFile(target, path);
    const Location at = locate(target);
    sweepLeftoverCopies(at);
    // A copy renamed over one name of a file with several would part it from the others.
    if (old.writable.valid() && old.info.st_nlink > 1)
        return overwriteInPlace(old, bytes);
    std::string copyPath = at.folder + "/" + copyPrefix(at) + std::string(kUniqueLength, 'X');
    const int fd = ::mkostemp(copyPath.data(), O_CLOEXEC);
    if (fd < 0 && old.writable.valid())
        return overwriteInPlace(old, bytes);
    if (fd < 0)
        throw cannotCreate(path);
    PendingCopy copy(copyPath, fd);
    // The owner before the mode: changing it clears the set-id bits that the mode puts back.
    if (!keepOwner(copy.fd().get(), old))
        return overwriteInPlace(old, bytes);
    replaceThroughCopy(copy, old, target, path, bytes);
    syncFolder(at.folder);
}

FolderLock::FolderLock(const std::string& path) : m_target(path) {
    try {
        m_target = followLinks(path);
    } catch (const GameError&) {
        // A loop of links: the save reports it; the lock then guards the folder of the name.
    }
    m_fd = ::open(locate(m_target).folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    m_onFile = m_fd < 0 && errno == EACCES;
}

FolderLock::~FolderLock() {
    // Closing the folder or the file lets go of its lock.
    if (m_fd >= 0)
        ::close(m_fd);
}

bool FolderLock::take() {
    if (m_held)
        return true;
    if (m_onFile)
        return takeFile();
    if (m_fd < 0)
        return m_held = true;
    while (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK)
            return false;
        if (errno != EINTR)
            return m_held = true; // this file system does not lock: go on without
    }
    return m_held = true;
}

// A save renames its copy over the file, so another game that locked the file before that save
// holds a lock on a file without the name: it lets go and locks the new one. The number of turns
// only bounds a folder where saves follow one another without pause.
bool FolderLock::takeFile() {
    constexpr int kMostRenames = 100;
    for (int renamed = 0; renamed < kMostRenames; ++renamed) {
        if (m_fd < 0) {
            // O_NONBLOCK and O_NOCTTY only keep whatever lies there from stalling us or becoming
            // our terminal; a file that may be written but not read is locked through writing.
            m_fd = ::open(m_target.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
            if (m_fd < 0 && errno == EACCES)
                m_fd = ::open(m_target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
            if (m_fd < 0)
                return m_held = true; // no file yet: the first save has nothing to lock
        }
        int locked = 0;
        while ((locked = ::flock(m_fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
        }
        if (locked != 0)
            return errno == EWOULDBLOCK ? false : (m_held = true);
        struct stat lockedFile {};
        struct stat named {};
        if (::fstat(m_fd, &lockedFile) == 0 && ::stat(m_target.c_str(), &named) == 0 &&
            lockedFile.st_dev == named.st_dev && lockedFile.st_ino == named.st_ino)
            return m_held = true;
        ::close(std::exchange(m_fd, -1));
    }
    return m_held = true;
}
