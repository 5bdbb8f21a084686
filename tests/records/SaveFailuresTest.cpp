// Every way Linux can make the save of a new best time fail, injected for real in a child
// process: the error the player is shown, and the old file left exactly as it was.
#include "Unit1/TForm1.h"
#include "platform/FileBytes.h"
#include "platform/TStrings.h"
#include "platform/scripted/ScriptedServices.h"
#include "tests/records/RecordsFixture.h"
#include "tests/support/ChildProcess.h"

#include <gtest/gtest.h>

#include <csignal>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// Longer than the file-size limit below, so that a save under it writes part and then fails.
const std::string kOldFile = "120\r\n300\r\n0\r\n0\r\n" + std::string(20'000, 'n') + "\r\n";
// The ride's new best makes the file one byte shorter, so that a save that forgot to cut an old
// file to the new length shows.
constexpr int kNewBest = 25;
const std::string kNewFile = "120\r\n25\r\n0\r\n0\r\n" + std::string(20'000, 'n') + "\r\n";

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

std::string tmpfsOver(const std::string& folder, const char* options) {
    if (auto reason = enterPrivateMounts(); !reason.empty())
        return reason;
    if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, options) != 0)
        return lastError(std::string("cannot mount a tmpfs with ") + options);
    enterAgain(folder);
    return "";
}

std::string smallTmpfs(const std::string& folder) {
    return tmpfsOver(folder, "size=64k");
}

// Room for the folder and "piko.sav" and nothing more: the file can be written, but no new file
// can be made beside it, whoever asks.
std::string noRoomForANewFile(const std::string& folder) {
    return tmpfsOver(folder, "size=64k,nr_inodes=2");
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

// The program's set-up ignores the limit's signal, so that it does not end the game.
std::string limitFileSize(const std::string&) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{8192, 8192};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
        throw std::runtime_error(lastError("setrlimit"));
    return "";
}

// A folder on a read-only mount: neither a new file nor the old one can be written, whoever asks.
std::string mountFolderReadOnly(const std::string& folder) {
    if (auto reason = enterPrivateMounts(); !reason.empty())
        return reason;
    if (::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
        ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
        return lastError("the read-only bind failed");
    enterAgain(folder);
    return "";
}

std::string makeFileReadOnly(const std::string&) {
    if (::chmod("piko.sav", 0444) != 0)
        throw std::runtime_error(lastError("chmod"));
    return "";
}

// Another user's file that we may read but not write, in a folder where we may make files: the
// kernel itself refuses the write. Only root can take the part of another user.
std::string becomeAnotherUser(const std::string& folder) {
    if (::geteuid() != 0)
        return "only root can act as another user";
    constexpr id_t kNobody = 65534;
    if (::chmod(folder.c_str(), 0777) != 0 || ::setgroups(0, nullptr) != 0 ||
        ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
        throw std::runtime_error(lastError("becoming nobody"));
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
    if (*bytes == kOldFile)
        return "old file";
    return *bytes == kNewFile ? "new file" : "changed: " + bytes->substr(0, 40);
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
    form.handle([&] { form.storeBestTime(0, kNewBest); });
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
                          "working copy holds " + std::to_string(kNewBest));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, SaveFailure,
    ::testing::Values(
        SaveFault{"NoSpaceLeft", smallTmpfs, fillTheDisk, kWriteError, "old file"},
        SaveFault{"FileSizeLimitHitPartway", nothing, limitFileSize, kWriteError, "old file"},
        SaveFault{"ReadOnlyFileSystem", nothing, mountFolderReadOnly, kCannotCreate, "old file"},
        SaveFault{"FileMarkedReadOnly", nothing, makeFileReadOnly, kCannotCreate, "old file"},
        SaveFault{"AnotherUsersFileWeMayNotWrite", nothing, becomeAnotherUser, kCannotCreate,
                  "old file"},
        SaveFault{"FileReplacedByAFolder", nothing, replaceFileByFolder, kCannotCreate,
                  "a folder, contents kept"},
        SaveFault{"FolderRemoved", nothing, removeFolder, kCannotCreate, "folder gone"}),
    [](const auto& info) { return std::string(info.param.name); });

using SaveWithoutRoomForACopy = InTempFolder;

TEST_F(SaveWithoutRoomForACopy, WritesTheNewBestOverTheOldFile) {
    const SaveFault noCopy{"", noRoomForANewFile, nothing, "", ""};
    const std::string report =
        reportFromChild([&] { return rideIntoFault(noCopy, folder.path()); });
    if (report.starts_with("skip: "))
        GTEST_SKIP() << report.substr(6);
    EXPECT_EQ(report, "\nnew file\n0 copies left\nworking copy holds " + std::to_string(kNewBest));
}

// Over the same file each time, whatever the length: longer, far shorter, empty, the same.
std::string saveInPlaceInTurn(const std::string& folder) {
    if (auto reason = noRoomForANewFile(folder); !reason.empty())
        return "skip: " + reason;
    writeBytes("piko.sav", kOldFile);
    ::chmod("piko.sav", 0640);
    struct stat before {};
    ::stat("piko.sav", &before);
    std::string report;
    for (const std::string& text : {kOldFile + "more\r\n", std::string("1\r\n"), std::string(),
                                    std::string("120\r\n300\r\n"), std::string("120\r\n300\r\n")}) {
        TStrings store;
        store.setText(text);
        store.saveToFile("piko.sav");
        struct stat after {};
        ::stat("piko.sav", &after);
        const auto bytes = readBytes("piko.sav");
        if (bytes != text)
            report += std::to_string(text.size()) + " bytes saved, " +
                      std::to_string(bytes ? bytes->size() : 0) + " found\n";
        if (after.st_ino != before.st_ino || after.st_mode != before.st_mode)
            report += std::to_string(text.size()) + " bytes saved into another file\n";
    }
    return report;
}

TEST_F(SaveWithoutRoomForACopy, CutsTheFileToTheNewLengthAndKeepsItsModeWhateverTheLength) {
    const std::string report = reportFromChild([&] { return saveInPlaceInTurn(folder.path()); });
    if (report.starts_with("skip: "))
        GTEST_SKIP() << report.substr(6);
    EXPECT_EQ(report, "");
}

} // namespace
