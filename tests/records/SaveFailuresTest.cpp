// Every way Linux can make the save of a new best time fail, injected for real in a child
// process: the error the player is shown, and the old file left exactly as it was.
#include "ChildProcess.h"
#include "RecordsFixture.h"
#include "Unit1/TForm1.h"
#include "platform/scripted/ScriptedServices.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// Longer than the file-size limit below, so that a save under it writes part and then fails.
const std::string kOldFile = "120\r\n300\r\n0\r\n0\r\n" + std::string(20'000, 'n') + "\r\n";

constexpr const char* kCannotCreate = "ファイル piko.sav を作成できません.";
constexpr const char* kWriteError = "ストリームへの書き込みエラー.";

std::string lastError(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

bool writeProcFile(const char* path, const std::string& text) {
    const int fd = ::open(path, O_WRONLY);
    if (fd < 0)
        return false;
    const bool whole = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    return whole;
}

// Gives the child mounts of its own, which never reach the machine and vanish with it. Without
// root, a user namespace grants the right to mount inside it. "" on success, else the reason.
std::string enterPrivateMounts() {
    if (::unshare(CLONE_NEWNS) != 0) {
        const auto uid = std::to_string(::getuid());
        const auto gid = std::to_string(::getgid());
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return lastError("no mount namespace");
        if (!writeProcFile("/proc/self/setgroups", "deny") ||
            !writeProcFile("/proc/self/uid_map", "0 " + uid + " 1") ||
            !writeProcFile("/proc/self/gid_map", "0 " + gid + " 1"))
            return lastError("cannot map the user into its namespace");
    }
    if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return lastError("cannot make the mounts private");
    return "";
}

// A mount over the folder we stand in is only seen after entering the folder again.
void enterAgain(const std::string& folder) {
    if (::chdir(folder.c_str()) != 0)
        throw std::runtime_error(lastError("chdir"));
}

// Each step returns "" to go on, or the reason the fault cannot be made here.
using Step = std::string (*)(const std::string& folder);

std::string nothing(const std::string&) {
    return "";
}

std::string smallTmpfs(const std::string& folder) {
    if (auto reason = enterPrivateMounts(); !reason.empty())
        return reason;
    if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k") != 0)
        return lastError("cannot mount a 64 KiB tmpfs");
    enterAgain(folder);
    return "";
}

// Takes every block the file system has left.
std::string fillTheDisk(const std::string&) {
    const int fd = ::open("filler", O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0)
        throw std::runtime_error(lastError("filler"));
    const std::string block(4096, 'f');
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    if (errno != ENOSPC)
        throw std::runtime_error(lastError("filling the disk"));
    ::close(fd);
    return "";
}

std::string limitFileSize(const std::string&) {
    // The limit's signal would end the game; with it ignored the write itself reports EFBIG.
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{8192, 8192};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
        throw std::runtime_error(lastError("setrlimit"));
    return "";
}

// Without write permission the folder is read-only for a player; root passes over permission
// bits, so there the folder is bound read-only onto itself instead.
std::string makeFolderReadOnly(const std::string& folder) {
    ::chmod(folder.c_str(), 0555);
    const int probe = ::open("probe", O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (probe < 0)
        return "";
    ::close(probe);
    ::unlink("probe");
    ::chmod(folder.c_str(), 0755);
    if (auto reason = enterPrivateMounts(); !reason.empty())
        return "permission bits do not stop this user and " + reason;
    if (::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
        ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
        return lastError("permission bits do not stop this user and the read-only bind failed");
    enterAgain(folder);
    return "";
}

std::string replaceFileByFolder(const std::string&) {
    if (::unlink("piko.sav") != 0 || ::mkdir("piko.sav", 0755) != 0)
        throw std::runtime_error(lastError("replacing the file by a folder"));
    writeBytes("piko.sav/inside", "kept");
    return "";
}

std::string removeFolder(const std::string& folder) {
    if (::unlink("piko.sav") != 0 || ::rmdir(folder.c_str()) != 0)
        throw std::runtime_error(lastError("removing the folder"));
    return "";
}

std::string fileState(const std::string& folder) {
    if (!std::filesystem::exists(folder))
        return "folder gone";
    if (std::filesystem::is_directory("piko.sav"))
        return readBytes("piko.sav/inside") == "kept" ? "a folder, contents kept" : "a folder";
    const auto bytes = readBytes("piko.sav");
    if (!bytes)
        return "missing";
    return *bytes == kOldFile ? "old file" : "changed: " + bytes->substr(0, 40);
}

struct SaveFault {
    const char* name;
    Step beforeLoad; // makes the place the old file is written to
    Step afterLoad;  // injects the fault between start-up and the arrival
    std::string error;
    std::string fileAfter;
};

void PrintTo(const SaveFault& c, std::ostream* os) {
    *os << c.name;
}

class SaveFailure : public InTempFolder, public ::testing::WithParamInterface<SaveFault> {};

// The child rides to a new best over the old file and reports what the player saw and what was
// left on disk, one line each; "skip: ..." when the fault cannot be made here.
std::string rideIntoFault(const SaveFault& fault, const std::string& folder) {
    if (auto reason = fault.beforeLoad(folder); !reason.empty())
        return "skip: " + reason;
    writeBytes("piko.sav", kOldFile);
    ScriptedWorld world;
    TForm1 form{world.services(), DesignPictures{}};
    form.Memo1.loadFromFile(TForm1::BestTimesFile);
    if (auto reason = fault.afterLoad(folder); !reason.empty())
        return "skip: " + reason;
    form.handle([&] { form.storeBestTime(0, 250); });
    std::string errors;
    for (const auto& text : world.errors.shown)
        errors += text;
    return errors + "\n" + fileState(folder) + "\n" + std::to_string(saveCopiesIn(".").size()) +
           " copies left\n" + "working copy holds " + form.Memo1.line(1);
}

TEST_P(SaveFailure, ShowsItsErrorAndLeavesTheOldFileAsItWas) {
    const SaveFault& fault = GetParam();
    const std::string report = reportFromChild([&] { return rideIntoFault(fault, folder.path()); });
    if (report.starts_with("skip: "))
        GTEST_SKIP() << report.substr(6);
    EXPECT_EQ(report, fault.error + "\n" + fault.fileAfter + "\n0 copies left\n" +
                          "working copy holds 250");
}

INSTANTIATE_TEST_SUITE_P(
    Faults, SaveFailure,
    ::testing::Values(
        SaveFault{"NoSpaceLeft", smallTmpfs, fillTheDisk, kWriteError, "old file"},
        SaveFault{"FileSizeLimitHitPartway", nothing, limitFileSize, kWriteError, "old file"},
        SaveFault{"ReadOnlyFolder", nothing, makeFolderReadOnly, kCannotCreate, "old file"},
        SaveFault{"FileReplacedByAFolder", nothing, replaceFileByFolder, kCannotCreate,
                  "a folder, contents kept"},
        SaveFault{"FolderRemoved", nothing, removeFolder, kCannotCreate, "folder gone"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
