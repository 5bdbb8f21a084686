// Two games on one folder take turns at the best-times file through a lock on the folder where
// the file's saves are written, which puts no file of its own there.
#include "platform/FileBytes.h"
#include "tests/records/RecordsFixture.h"
#include "tests/support/ChildProcess.h"

#include <optional>

#include <gtest/gtest.h>

namespace {

struct Place {
    const char* name;
    bool linked; // piko.sav is a link to a file in a folder of its own
};

void PrintTo(const Place& c, std::ostream* os) {
    *os << c.name;
}

class FolderLockAt : public InTempFolder, public ::testing::WithParamInterface<Place> {};

TEST_P(FolderLockAt, KeepsOthersOutOfTheSavesFolderUntilItGoes) {
    std::string savesFolder = ".";
    if (GetParam().linked) {
        std::filesystem::create_directory("kept");
        writeBytes("kept/records.sav", "0\r\n0\r\n0\r\n0\r\n");
        std::filesystem::create_symlink("kept/records.sav", "piko.sav");
        savesFolder = "kept";
    } else {
        writeBytes("piko.sav", "0\r\n0\r\n0\r\n0\r\n");
    }
    const auto before = std::distance(std::filesystem::directory_iterator("."), {});
    {
        FolderLock turn("piko.sav");
        ASSERT_TRUE(turn.take());
        EXPECT_FALSE(folderCanBeLocked(savesFolder));
        FolderLock anotherGamesTurn("piko.sav");
        EXPECT_FALSE(anotherGamesTurn.take()) << "two games had their turn at once";
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), before)
            << "the lock put a file in the player's folder";
    }
    EXPECT_TRUE(folderCanBeLocked(savesFolder));
    EXPECT_TRUE(FolderLock("piko.sav").take());
}

INSTANTIATE_TEST_SUITE_P(Files, FolderLockAt,
                         ::testing::Values(Place{"InThePlayFolder", false},
                                           Place{"ThroughALink", true}),
                         [](const auto& info) { return std::string(info.param.name); });

using AFolderLock = InTempFolder;

TEST_F(AFolderLock, IsLetGoOfWhenTheGameHoldingItIsKilled) {
    writeBytes("piko.sav", "0\r\n0\r\n0\r\n0\r\n");
    const std::string report = reportFromChild([] {
        FolderLock turn("piko.sav");
        if (!turn.take())
            return std::string("not taken");
        ::kill(::getpid(), SIGKILL);
        return std::string("not killed");
    });
    EXPECT_EQ(report, "child killed by signal 9");
    EXPECT_TRUE(folderCanBeLocked("."));
}

// A folder the player may write but not read (0300) cannot be opened to be locked, so the file is;
// a save renames a new file over it, and a game that waited on the old one must hold the new one
// once its turn comes, or a third game would take its turn at the same time.
TEST_F(AFolderLock, InAFolderThatCannotBeReadFollowsTheFileASaveRenamedOverIt) {
    writeBytes("piko.sav", "0\r\n0\r\n0\r\n0\r\n");
    const UnreadablePlayFolder unreadable(folder.path());
    std::optional<FolderLock> first(std::in_place, "piko.sav");
    ASSERT_TRUE(first->take());
    FolderLock second("piko.sav");
    EXPECT_FALSE(second.take()) << "two games had their turn at once";
    replaceFileBytes("piko.sav", "24\r\n0\r\n0\r\n0\r\n");
    first.reset();
    EXPECT_TRUE(second.take());
    EXPECT_FALSE(FolderLock("piko.sav").take()) << "the second game locked the file that is gone";
}

} // namespace
