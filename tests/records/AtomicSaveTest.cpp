// The save replaces "piko.sav" all or nothing: killed at any moment it leaves the old file or the
// new one, whole, and it cleans up after saves that were killed.
#include "ChildProcess.h"
#include "ErrorText.h"
#include "RecordsFixture.h"
#include "platform/TStrings.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <grp.h>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>

namespace {

class AtomicSave : public InTempFolder {};

mode_t permissionsOf(const char* path) {
    struct stat info {};
    ::stat(path, &info);
    return info.st_mode & 07777;
}

// How long one save of the bytes takes here: a sanitized build or a busy disk is many times
// slower than a plain one.
std::chrono::microseconds timeOfASave(const std::string& bytes) {
    constexpr int kSaves = 5;
    TStrings store;
    store.setText(bytes);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kSaves; ++i)
        store.saveToFile("timing.sav");
    const auto took = std::chrono::steady_clock::now() - start;
    std::filesystem::remove("timing.sav");
    return std::chrono::duration_cast<std::chrono::microseconds>(took) / kSaves;
}

TEST_F(AtomicSave, AKillAtAnyMomentLeavesTheOldFileOrTheNewOneWhole) {
    // Different lengths, so that a torn or half-written file cannot pass for either.
    const std::string first = "120\r\n300\r\n0\r\n0\r\n" + std::string(5000, 'a');
    const std::string second = "90\r\n250\r\n77\r\n0\r\nnote\r\n" + std::string(9000, 'b');
    // Each kill lands anywhere in the child's first three saves.
    const auto window = 3 * timeOfASave(second);
    writeBytes("piko.sav", first);
    const auto seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<std::int64_t> microseconds(0, window.count());

    constexpr int kKills = 250;
    int sawFirst = 0, sawSecond = 0, killedMidSave = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        // Every other child begins by saving the old bytes again, so that the kills fall on
        // renames of both contents.
        const bool secondFirst = kill % 2 == 0;
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            if (::write(ready[1], "r", 1) != 1)
                ::_exit(2);
            TStrings store;
            for (bool flip = secondFirst;; flip = !flip) {
                store.setText(flip ? second : first);
                store.saveToFile("piko.sav");
            }
        }
        // The wait starts once the child runs, not while it is still being forked.
        char started = 0;
        ASSERT_EQ(::read(ready[0], &started, 1), 1);
        ::close(ready[0]);
        ::close(ready[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(microseconds(random)));
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);

        const auto bytes = readBytes("piko.sav");
        ASSERT_TRUE(bytes == first || bytes == second) << "after kill " << kill;
        (bytes == first ? sawFirst : sawSecond)++;
        const auto copies = saveCopiesIn(".");
        ASSERT_LE(copies.size(), 1u) << "copies pile up after kill " << kill;
        killedMidSave += static_cast<int>(copies.size());
    }
    // The kills must have landed inside saves, not only between them, for the test to mean much.
    EXPECT_GT(killedMidSave, 0);
    EXPECT_GT(sawFirst, 0);
    EXPECT_GT(sawSecond, 0);
    std::cout << kKills << " kills within " << window.count() << " us: " << sawFirst << " old, "
              << sawSecond << " new, " << killedMidSave << " inside a save\n";

    TStrings store;
    store.setText(first);
    store.saveToFile("piko.sav");
    EXPECT_TRUE(saveCopiesIn(".").empty()) << "the next save sweeps what a killed one left";
    EXPECT_EQ(readBytes("piko.sav"), first);
}

TEST_F(AtomicSave, SweepsOnlyTheCopiesThatKilledSavesLeft) {
    for (const char* name : {".piko.sav.Ab3xY9", ".piko.sav.abc12", ".piko.sav.abcdefg",
                             ".piko.sav.ab-12!", ".other.sav.Ab3xY9", "piko.sav.Ab3xY9"})
        writeBytes(name, "x");
    TStrings store;
    store.setText("1\r\n");
    store.saveToFile("piko.sav");
    EXPECT_EQ(readBytes(".piko.sav.Ab3xY9"), std::nullopt);
    for (const char* name : {".piko.sav.abc12", ".piko.sav.abcdefg", ".piko.sav.ab-12!",
                             ".other.sav.Ab3xY9", "piko.sav.Ab3xY9"})
        EXPECT_EQ(readBytes(name), "x") << name;
}

TEST_F(AtomicSave, LeavesLinksAndOtherUsersFilesByTheCopiesNameAlone) {
    writeBytes("victim", "kept");
    ASSERT_EQ(::symlink("victim", ".piko.sav.Ab3xY9"), 0);
    writeBytes(".piko.sav.Cd4zW8", "another user's");
    const bool foreignOwner = ::chown(".piko.sav.Cd4zW8", 65534, 65534) == 0;
    writeBytes(".piko.sav.Ef5vU7", "ours");
    TStrings store;
    store.setText("1\r\n");
    store.saveToFile("piko.sav");
    EXPECT_TRUE(std::filesystem::is_symlink(".piko.sav.Ab3xY9"));
    EXPECT_EQ(readBytes("victim"), "kept");
    EXPECT_EQ(readBytes(".piko.sav.Ef5vU7"), std::nullopt);
    if (foreignOwner) {
        EXPECT_EQ(readBytes(".piko.sav.Cd4zW8"), "another user's");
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
        (file.parent_path() / ("." + file.filename().string() + ".Ab3xY9")).string();
    writeBytes(leftover, "left by a killed save");
    writeBytes(".piko.sav.Ab3xY9", "not a copy of the linked file");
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
    EXPECT_EQ(readBytes(".piko.sav.Ab3xY9"), "not a copy of the linked file");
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

// Saved by a user who may write another user's file but not give files away: the new file is the
// saver's, in the old file's group as far as the saver belongs to it, and the save goes through.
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

TEST_F(AtomicSave, ASaverWhoMayNotKeepTheOwnerKeepsTheGroupAndSaves) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can act as another user";
    writeBytes("piko.sav", "0\r\n");
    ASSERT_EQ(::chown("piko.sav", 0, kUsers), 0);
    ::chmod("piko.sav", 0666);
    EXPECT_EQ(reportFromChild([&] { return saveAsNobodyInGroupUsers(folder.path()); }),
              "1\r\n65534:100");
    EXPECT_EQ(permissionsOf("piko.sav"), 0666u);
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
    TStrings store;
    store.setText("1\r\n");
    const mode_t previous = ::umask(022);
    store.saveToFile("piko.sav");
    ::umask(027);
    store.saveToFile("other.sav");
    ::umask(previous);
    EXPECT_EQ(permissionsOf("piko.sav"), 0644u);
    EXPECT_EQ(permissionsOf("other.sav"), 0640u);
}

TEST_F(AtomicSave, WritesItsCopyInTheTargetsOwnFolder) {
    std::filesystem::create_directory("saves");
    writeBytes("saves/.piko.sav.Ab3xY9", "left by a killed save");
    TStrings store;
    store.setText("1\r\n");
    store.saveToFile("saves/piko.sav");
    EXPECT_EQ(readBytes("saves/piko.sav"), "1\r\n");
    EXPECT_TRUE(saveCopiesIn("saves").empty());
}

} // namespace
