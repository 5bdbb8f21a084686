// The save replaces "piko.sav" all or nothing: killed at any moment it leaves the old file or the
// new one, whole, and it cleans up after saves that were killed.
#include "RecordsFixture.h"
#include "platform/TStrings.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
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

TEST_F(AtomicSave, AKillAtAnyMomentLeavesTheOldFileOrTheNewOneWhole) {
    // Different lengths, so that a torn or half-written file cannot pass for either.
    const std::string first = "120\r\n300\r\n0\r\n0\r\n" + std::string(5000, 'a');
    const std::string second = "90\r\n250\r\n77\r\n0\r\nnote\r\n" + std::string(9000, 'b');
    writeBytes("piko.sav", first);
    const auto seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> microseconds(0, 8000);

    constexpr int kKills = 250;
    int sawFirst = 0, sawSecond = 0, killedMidSave = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            TStrings store;
            for (bool flip = true;; flip = !flip) {
                store.setText(flip ? second : first);
                store.saveToFile("piko.sav");
            }
        }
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
    std::cout << kKills << " kills: " << sawFirst << " old, " << sawSecond << " new, "
              << killedMidSave << " inside a save\n";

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
