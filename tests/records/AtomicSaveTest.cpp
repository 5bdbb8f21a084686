// The save replaces "piko.sav" all or nothing: killed before any of its system calls it leaves the
// old file or the new one, whole, and it cleans up after saves that were killed.
#include "platform/FileBytes.h"
#include "platform/TStrings.h"
#include "tests/records/ErrorText.h"
#include "tests/records/RecordsFixture.h"
#include "tests/records/SystemCallGate.h"
#include "tests/support/ChildProcess.h"

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>

namespace {

class AtomicSave : public InTempFolder {};

mode_t permissionsOf(const char* path) {
    struct stat info {};
    ::stat(path, &info);
    return info.st_mode & 07777;
}

// The file changes only through system calls, so a kill before each call of a save in turn is a
// kill at every moment that matters: inside a call, a write goes to the copy, which is not yet
// the file, and the rename is whole or not at all. Each child makes one save; a copy that a kill
// left stays for the next child's save to sweep.
TEST_F(AtomicSave, AKillAtEveryStepOfASaveLeavesTheOldFileOrTheNewOneWhole) {
    // Different lengths, so that a torn or half-written file cannot pass for either.
    const std::string first = "120\r\n300\r\n0\r\n0\r\n" + std::string(5000, 'a');
    const std::string second = "90\r\n250\r\n77\r\n0\r\nnote\r\n" + std::string(9000, 'b');
    // Far more calls than a save makes, also in a sanitized build.
    constexpr int kMostSteps = 5000;
    int sawFirst = 0, sawSecond = 0, killedMidSave = 0, step = 1;
    for (;; ++step) {
        ASSERT_LT(step, kMostSteps) << "the save never finished";
        writeBytes("piko.sav", first);
        const std::string report = reportFromChild([step, &second] {
            TStrings store;
            store.setText(second);
            if (auto reason = gateSystemCalls({.killBeforeCall = step}); !reason.empty())
                return "skip: " + reason;
            store.saveToFile("piko.sav");
            return std::string("saved");
        });
        if (report.starts_with("skip: "))
            GTEST_SKIP() << report.substr(6);
        const auto bytes = readBytes("piko.sav");
        ASSERT_TRUE(bytes == first || bytes == second) << "killed before call " << step;
        const auto copies = saveCopiesIn(".");
        ASSERT_LE(copies.size(), 1u) << "copies pile up after the kill before call " << step;
        if (report == "saved")
            break;
        ASSERT_EQ(report, "child killed by signal 9") << "before call " << step;
        (bytes == first ? sawFirst : sawSecond)++;
        killedMidSave += static_cast<int>(copies.size());
    }
    // The kills must have landed inside saves and on both sides of the rename.
    EXPECT_GT(killedMidSave, 0);
    EXPECT_GT(sawFirst, 0);
    EXPECT_GT(sawSecond, 0);
    std::cout << "a save and its report, " << step - 1 << " calls, killed before each: " << sawFirst
              << " old, " << sawSecond << " new, " << killedMidSave << " with a copy left\n";
    EXPECT_EQ(readBytes("piko.sav"), second);
    EXPECT_TRUE(saveCopiesIn(".").empty()) << "the next save sweeps what a killed one left";
}

// Only a regular file of the saver's that carries the copies' mark is a leftover; the player's
// own files beside "piko.sav", whatever their names, stay.
TEST_F(AtomicSave, SweepsOnlyTheCopiesThatKilledSavesLeft) {
    const std::string swept = kSaveCopyPrefix + "Ab3xY9";
    const std::vector<std::string> kept = {".piko.sav.backup",
                                           ".piko.sav.old123",
                                           ".piko.sav.Ab3xY9",
                                           kSaveCopyPrefix + "abc12",
                                           kSaveCopyPrefix + "abcdefg",
                                           kSaveCopyPrefix + "ab-12!",
                                           ".other.sav.piko-unfinished-save.Ab3xY9",
                                           "piko.sav.piko-unfinished-save.Ab3xY9"};
    writeBytes(swept, "x");
    for (const auto& name : kept)
        writeBytes(name, "x");
    TStrings store;
    store.setText("1\r\n");
    store.saveToFile("piko.sav");
    EXPECT_EQ(readBytes(swept), std::nullopt);
    for (const auto& name : kept)
        EXPECT_EQ(readBytes(name), "x") << name;
}

// A folder that fails to be read, at once or partway, as a failing disk does: the sweep stops,
// the save is done, and the leftovers it did not reach wait for the next save.
TEST_F(AtomicSave, AFolderThatCannotBeReadLeavesTheSaveDone) {
    for (const int failingRead : {1, 2}) {
        SCOPED_TRACE("the folder's reads fail from the " + std::to_string(failingRead) + "th on");
        writeBytes("piko.sav", "0\r\n");
        writeBytes(kSaveCopyPrefix + "Ab3xY9", "left by a killed save");
        const std::string report = reportFromChild([failingRead] {
            TStrings store;
            store.setText("1\r\n");
            const SystemCallPlan plan{.failingCall = SYS_getdents64,
                                      .failFromOccurrence = failingRead};
            if (auto reason = gateSystemCalls(plan); !reason.empty())
                return "skip: " + reason;
            return "error: '" + errorText([&] { store.saveToFile("piko.sav"); }) + "'";
        });
        if (report.starts_with("skip: "))
            GTEST_SKIP() << report.substr(6);
        EXPECT_EQ(report, "error: ''");
        EXPECT_EQ(readBytes("piko.sav"), "1\r\n");
        EXPECT_LE(saveCopiesIn(".").size(), 1u);
    }
    TStrings store;
    store.setText("2\r\n");
    store.saveToFile("piko.sav");
    EXPECT_TRUE(saveCopiesIn(".").empty());
}

TEST_F(AtomicSave, LeavesLinksAndOtherUsersFilesByTheCopiesNameAlone) {
    const std::string link = kSaveCopyPrefix + "Ab3xY9", foreign = kSaveCopyPrefix + "Cd4zW8",
                      ours = kSaveCopyPrefix + "Ef5vU7";
    writeBytes("victim", "kept");
    ASSERT_EQ(::symlink("victim", link.c_str()), 0);
    writeBytes(foreign, "another user's");
    // Run as that user itself, the file stays ours, and the sweep may take it.
    const bool foreignOwner = ::geteuid() != 65534 && ::chown(foreign.c_str(), 65534, 65534) == 0;
    writeBytes(ours, "ours");
    TStrings store;
    store.setText("1\r\n");
    store.saveToFile("piko.sav");
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(readBytes("victim"), "kept");
    EXPECT_EQ(readBytes(ours), std::nullopt);
    if (foreignOwner) {
        EXPECT_EQ(readBytes(foreign), "another user's");
    }
}

// A player's "piko.sav" may be a link to the file kept elsewhere: the save replaces that file,
// with its copy made and its leftovers swept beside it, and the links stay as they were.
struct LinkedFile {
    const char* name;
    std::vector<std::pair<std::string, std::string>> links; // made in this order: link, target
    std::string file;                                       // where the chain ends
};

void PrintTo(const LinkedFile& c, std::ostream* os) {
    *os << c.name;
}

class SaveThroughLinks : public InTempFolder, public ::testing::WithParamInterface<LinkedFile> {};

TEST_P(SaveThroughLinks, ReplacesTheFileTheLinkPointsToAndKeepsTheLink) {
    const LinkedFile& c = GetParam();
    std::filesystem::create_directories("store/deep");
    std::filesystem::create_directory("links");
    writeBytes(c.file, "0\r\n");
    const auto file = std::filesystem::path(c.file);
    const std::string leftover =
        (file.parent_path() / ("." + file.filename().string() + ".piko-unfinished-save.Ab3xY9"))
            .string();
    writeBytes(leftover, "left by a killed save");
    writeBytes(kSaveCopyPrefix + "Ab3xY9", "not a copy of the linked file");
    for (const auto& [link, target] : c.links)
        std::filesystem::create_symlink(target, link);

    TStrings store;
    store.setText("1\r\n");
    store.saveToFile("piko.sav");

    EXPECT_EQ(readBytes(c.file), "1\r\n");
    for (const auto& [link, target] : c.links) {
        EXPECT_TRUE(std::filesystem::is_symlink(link)) << link;
        EXPECT_EQ(std::filesystem::read_symlink(link), target) << link;
    }
    EXPECT_EQ(readBytes(leftover), std::nullopt) << "the copy belongs beside the linked file";
    EXPECT_EQ(readBytes(kSaveCopyPrefix + "Ab3xY9"), "not a copy of the linked file");
}

INSTANTIATE_TEST_SUITE_P(
    Links, SaveThroughLinks,
    ::testing::Values(LinkedFile{"IntoAFolder", {{"piko.sav", "store/best.sav"}}, "store/best.sav"},
                      LinkedFile{"ChainOfRelativeLinks",
                                 {{"links/best.sav", "../store/deep/best.sav"},
                                  {"piko.sav", "links/best.sav"}},
                                 "store/deep/best.sav"},
                      LinkedFile{"ToTheFileBesideIt", {{"piko.sav", "best.sav"}}, "best.sav"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AtomicSave, AnAbsoluteLinkIsFollowedToo) {
    writeBytes("best.sav", "0\r\n");
    std::filesystem::create_symlink(folder / "best.sav", "piko.sav");
    TStrings store;
    store.setText("1\r\n");
    store.saveToFile("piko.sav");
    EXPECT_EQ(readBytes("best.sav"), "1\r\n");
    EXPECT_TRUE(std::filesystem::is_symlink("piko.sav"));
}

TEST_F(AtomicSave, ALinkRoundInACircleFailsAndMakesNothing) {
    std::filesystem::create_symlink("piko.sav", "piko.sav");
    TStrings store;
    store.setText("1\r\n");
    EXPECT_EQ(errorText([&] { store.saveToFile("piko.sav"); }),
              "ファイル piko.sav を作成できません");
    EXPECT_TRUE(std::filesystem::is_symlink("piko.sav"));
    EXPECT_TRUE(saveCopiesIn(".").empty());
}

std::string ownerOf(const char* path) {
    struct stat info {};
    ::stat(path, &info);
    return std::to_string(info.st_uid) + ":" + std::to_string(info.st_gid);
}

constexpr uid_t kNobody = 65534;
constexpr gid_t kNogroup = 65534;
constexpr gid_t kUsers = 100;

TEST_F(AtomicSave, RootGivesTheNewFileTheOldOnesOwnerAndGroup) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a file to another user";
    writeBytes("piko.sav", "0\r\n");
    ASSERT_EQ(::chown("piko.sav", kNobody, kUsers), 0);
    TStrings store;
    store.setText("1\r\n");
    store.saveToFile("piko.sav");
    EXPECT_EQ(readBytes("piko.sav"), "1\r\n");
    EXPECT_EQ(ownerOf("piko.sav"), "65534:100");
}

std::string inodeOf(const char* path) {
    struct stat info {};
    ::stat(path, &info);
    return std::to_string(info.st_ino) + " with " + std::to_string(info.st_nlink) + " names";
}

// Saved by a user who may write another user's file but not give files away: a copy would be the
// saver's, so the file is written over and stays its owner's, in its group.
std::string saveAsNobodyInGroupUsers(const std::string& folder) {
    const gid_t groups[] = {kUsers};
    if (::chmod(folder.c_str(), 0777) != 0 || ::setgroups(1, groups) != 0 ||
        ::setgid(kNogroup) != 0 || ::setuid(kNobody) != 0)
        return "cannot become nobody";
    TStrings store;
    store.setText("1\r\n");
    store.saveToFile("piko.sav");
    return readBytes("piko.sav").value_or("missing") + ownerOf("piko.sav");
}

TEST_F(AtomicSave, ASaverWhoMayNotKeepTheOwnerWritesOverTheFileAndKeepsItsOwner) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can act as another user";
    writeBytes("piko.sav", "0\r\n" + std::string(100, 'x'));
    ASSERT_EQ(::chown("piko.sav", 0, kUsers), 0);
    ::chmod("piko.sav", 0664);
    const std::string inode = inodeOf("piko.sav");
    EXPECT_EQ(reportFromChild([&] { return saveAsNobodyInGroupUsers(folder.path()); }),
              "1\r\n0:100");
    EXPECT_EQ(inodeOf("piko.sav"), inode);
    EXPECT_EQ(permissionsOf("piko.sav"), 0664u);
    EXPECT_TRUE(saveCopiesIn(".").empty());
}

TEST_F(AtomicSave, AFileWithOtherNamesIsWrittenOverAndKeepsThemAll) {
    writeBytes("piko.sav", "0\r\n" + std::string(100, 'x'));
    ASSERT_EQ(::link("piko.sav", "records.sav"), 0);
    const std::string inode = inodeOf("piko.sav");
    TStrings store;
    store.setText("1\r\n");
    store.saveToFile("piko.sav");
    EXPECT_EQ(inodeOf("piko.sav"), inode);
    EXPECT_EQ(readBytes("piko.sav"), "1\r\n");
    EXPECT_EQ(readBytes("records.sav"), "1\r\n");
    EXPECT_TRUE(saveCopiesIn(".").empty());
}

TEST_F(AtomicSave, KeepsThePermissionBitsOfTheOldFile) {
    writeBytes("piko.sav", "0\r\n");
    ::chmod("piko.sav", 0604);
    TStrings store;
    store.setText("1\r\n");
    store.saveToFile("piko.sav");
    EXPECT_EQ(permissionsOf("piko.sav"), 0604u);
}

TEST_F(AtomicSave, GivesANewFileReadAndWriteForItsOwnerAndReadForOthersLessTheUmask) {
    // The program's set-up reads the mask once, at start-up, and hands it over.
    TStrings store;
    store.setText("1\r\n");
    useCreationMask(022);
    store.saveToFile("piko.sav");
    useCreationMask(027);
    store.saveToFile("other.sav");
    useCreationMask(022);
    EXPECT_EQ(permissionsOf("piko.sav"), 0644u);
    EXPECT_EQ(permissionsOf("other.sav"), 0640u);
}

TEST_F(AtomicSave, WritesItsCopyInTheTargetsOwnFolder) {
    std::filesystem::create_directory("saves");
    writeBytes("saves/" + kSaveCopyPrefix + "Ab3xY9", "left by a killed save");
    TStrings store;
    store.setText("1\r\n");
    store.saveToFile("saves/piko.sav");
    EXPECT_EQ(readBytes("saves/piko.sav"), "1\r\n");
    EXPECT_TRUE(saveCopiesIn("saves").empty());
}

} // namespace
