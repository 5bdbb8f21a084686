// The arrival's best-time update against real files in a temporary play folder.
#include "Unit1/TForm1.h"
#include "platform/FileBytes.h"
#include "platform/scripted/ScriptedServices.h"
#include "tests/records/RecordsFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

using Texts = std::vector<std::string>;

const Texts kNewBest{"記録更新のようです。"};

class StoreBestTime : public InTempFolder {
protected:
    void start(const std::string& file) {
        writeBytes("piko.sav", file);
        form.Memo1.loadFromFile(TForm1::BestTimesFile);
    }
    // Through the handler boundary, as the arrival reaches it.
    void arrive(int destination, int elapsed) {
        form.handle([&] { form.storeBestTime(destination, elapsed); });
    }

    ScriptedWorld world;
    TForm1 form{world.services(), DesignPictures{}};
};

struct FirstArrival {
    int destination;
    std::string fileAfter;
};

void PrintTo(const FirstArrival& c, std::ostream* os) {
    *os << "destination " << c.destination;
}

class FirstArrivalOnZeros : public StoreBestTime,
                            public ::testing::WithParamInterface<FirstArrival> {};

TEST_P(FirstArrivalOnZeros, IsANewBestWrittenOnTheDestinationsLine) {
    start("0\r\n0\r\n0\r\n0\r\n");
    arrive(GetParam().destination, 77);
    EXPECT_EQ(world.messages.shown, kNewBest);
    EXPECT_TRUE(world.errors.shown.empty());
    EXPECT_EQ(readBytes("piko.sav"), GetParam().fileAfter);
}

INSTANTIATE_TEST_SUITE_P(Destinations, FirstArrivalOnZeros,
                         ::testing::Values(FirstArrival{0, "0\r\n77\r\n0\r\n0\r\n"},
                                           FirstArrival{1, "77\r\n0\r\n0\r\n0\r\n"},
                                           FirstArrival{2, "0\r\n0\r\n77\r\n0\r\n"},
                                           FirstArrival{3, "0\r\n0\r\n0\r\n77\r\n"}));

TEST_F(StoreBestTime, AFasterRideReplacesItsLineAndKeepsTheOthers) {
    start("120\r\n300\r\n0\r\n0\r\n");
    arrive(0, 250);
    EXPECT_EQ(world.messages.shown, kNewBest);
    EXPECT_EQ(form.Memo1.line(1), "250");
    EXPECT_EQ(readBytes("piko.sav"), "120\r\n250\r\n0\r\n0\r\n");
}

TEST_F(StoreBestTime, ARideAsSlowAsTheBestLeavesTheFileUntouched) {
    const std::string file = "120\r\n300\r\n0\r\n0\r\n";
    start(file);
    struct stat before {};
    ::stat("piko.sav", &before);
    arrive(0, 300);
    struct stat after {};
    ::stat("piko.sav", &after);
    EXPECT_TRUE(world.messages.shown.empty());
    EXPECT_TRUE(world.errors.shown.empty());
    EXPECT_EQ(readBytes("piko.sav"), file);
    EXPECT_EQ(after.st_ino, before.st_ino) << "the file was written again";
    EXPECT_EQ(form.Memo1.line(1), "300");
}

TEST_F(StoreBestTime, LinesAfterTheFourthAreWrittenBackUnchanged) {
    start("0\r\n0\r\n0\r\n0\r\nnote \x82\xa0\r\n\r\nlast");
    arrive(1, 90);
    EXPECT_EQ(readBytes("piko.sav"), "90\r\n0\r\n0\r\n0\r\nnote \x82\xa0\r\n\r\nlast");
}

TEST_F(StoreBestTime, AHexadecimalBestIsComparedByItsValue) {
    start("$78\r\n0\r\n0\r\n0\r\n"); // 120
    arrive(1, 121);
    EXPECT_TRUE(world.messages.shown.empty());
    arrive(1, 119);
    EXPECT_EQ(readBytes("piko.sav"), "119\r\n0\r\n0\r\n0\r\n");
}

class OnlyTwoLines : public StoreBestTime, public ::testing::WithParamInterface<int> {};

TEST_P(OnlyTwoLines, AnArrivalAtAMissingLineStopsWithTheConversionError) {
    const std::string file = "120\r\n300\r\n";
    start(file);
    arrive(GetParam(), 50);
    EXPECT_EQ(world.errors.shown, Texts{"'' は数値ではありません."});
    EXPECT_TRUE(world.messages.shown.empty());
    EXPECT_EQ(form.Memo1.count(), 2);
    EXPECT_EQ(readBytes("piko.sav"), file);
}

INSTANTIATE_TEST_SUITE_P(SouthPoleAndMoon, OnlyTwoLines, ::testing::Values(2, 3));

TEST_F(StoreBestTime, ALineThatIsNotANumberStopsWithItsTextInTheError) {
    start("0\r\n\x82\xa0 12\r\n0\r\n0\r\n");
    arrive(0, 50);
    EXPECT_EQ(world.errors.shown, Texts{"'あ 12' は数値ではありません."});
    EXPECT_TRUE(world.messages.shown.empty());
}

TEST_F(StoreBestTime, AMissingFileAtStartUpGivesTheOpenErrorAndSkipsTheReset) {
    form.handle([&] { form.FormCreate(); });
    EXPECT_EQ(world.errors.shown, Texts{"ファイル piko.sav は開けません."});
    EXPECT_EQ(form.Memo1.count(), 9);
    EXPECT_EQ(form.Memo1.text(), "\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n") << "nine empty lines";
    EXPECT_EQ(form.Label3.Caption, "残り5000");
    EXPECT_TRUE(form.Timer1.Enabled());
    EXPECT_FALSE(std::filesystem::exists("piko.sav")) << "the game never makes the file itself";
}

// Another game on the same folder saves between this game's start and its arrival.
struct OtherGame {
    const char* name;
    std::string savedMeanwhile; // what the other game left; empty: it removed the file
    int destination;
    int elapsed;
    bool newBest;
    std::string fileAfter;
};

void PrintTo(const OtherGame& c, std::ostream* os) {
    *os << c.name;
}

class AnotherGameSaved : public StoreBestTime, public ::testing::WithParamInterface<OtherGame> {};

TEST_P(AnotherGameSaved, TheArrivalKeepsItsRecordsAndComparesWithTheFile) {
    const OtherGame& c = GetParam();
    start("0\r\n0\r\n0\r\n0\r\n");
    if (c.savedMeanwhile.empty())
        std::filesystem::remove("piko.sav");
    else
        writeBytes("piko.sav", c.savedMeanwhile);
    arrive(c.destination, c.elapsed);
    EXPECT_EQ(world.messages.shown, c.newBest ? kNewBest : Texts{});
    EXPECT_TRUE(world.errors.shown.empty());
    EXPECT_EQ(readBytes("piko.sav"), c.fileAfter);
    EXPECT_EQ(form.Memo1.text(), c.fileAfter) << "the next reset's captions show the file";
}

INSTANTIATE_TEST_SUITE_P(
    OnTheSameFolder, AnotherGameSaved,
    ::testing::Values(OtherGame{"ItsRecordForAnotherDestinationIsKept", "0\r\n46\r\n0\r\n0\r\n", 1,
                                24, true, "24\r\n46\r\n0\r\n0\r\n"},
                      OtherGame{"ItsFasterRecordStands", "24\r\n0\r\n0\r\n0\r\n", 1, 45, false,
                                "24\r\n0\r\n0\r\n0\r\n"},
                      OtherGame{"ItsEqualRecordStands", "45\r\n0\r\n0\r\n0\r\n", 1, 45, false,
                                "45\r\n0\r\n0\r\n0\r\n"},
                      OtherGame{"ItsSlowerRecordIsBeaten", "50\r\n46\r\n0\r\n7\r\n", 1, 45, true,
                                "45\r\n46\r\n0\r\n7\r\n"},
                      OtherGame{"ItsLinesAfterTheFourthAreKept", "0\r\n0\r\n0\r\n0\r\nnote", 3, 900,
                                true, "0\r\n0\r\n0\r\n900\r\nnote"},
                      OtherGame{"AFileGoneMeanwhileGetsTheWorkingCopy", "", 1, 24, true,
                                "24\r\n0\r\n0\r\n0\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreBestTime, TheNewBestIsOnDiskAndTheFolderFreeBeforeTheBoxOpens) {
    start("0\r\n0\r\n0\r\n0\r\n");
    std::optional<std::string> fileWhileOpen;
    bool freeWhileOpen = false;
    world.messages.whileOpen = [&](const std::string&) {
        fileWhileOpen = readBytes("piko.sav");
        freeWhileOpen = folderCanBeLocked(".");
    };
    arrive(1, 24);
    EXPECT_EQ(world.messages.shown, kNewBest);
    EXPECT_EQ(fileWhileOpen, "24\r\n0\r\n0\r\n0\r\n") << "a session ending now would lose it";
    EXPECT_TRUE(freeWhileOpen) << "another game's arrival would wait for this box";
}

TEST_F(StoreBestTime, AFailedSaveShowsTheBoxFirstThenItsError) {
    const std::string file = "0\r\n0\r\n0\r\n0\r\n";
    start(file);
    ASSERT_EQ(::chmod("piko.sav", 0444), 0); // refused to every user, root included
    std::size_t errorsBeforeTheBox = 99;
    world.messages.whileOpen = [&](const std::string&) {
        errorsBeforeTheBox = world.errors.shown.size();
    };
    arrive(1, 24);
    EXPECT_EQ(world.messages.shown, kNewBest);
    EXPECT_EQ(errorsBeforeTheBox, 0u);
    EXPECT_EQ(world.errors.shown, Texts{"ファイル piko.sav を作成できません."});
    EXPECT_EQ(form.Memo1.line(0), "24") << "the working copy holds the new time";
    EXPECT_EQ(readBytes("piko.sav"), file);
}

// True once /proc/locks lists a process of ours waiting for a lock: the arrival's thread.
bool ourLockIsWaitedFor() {
    std::ifstream locks("/proc/locks");
    const std::string waiter = "-> FLOCK  ADVISORY  WRITE " + std::to_string(::getpid()) + " ";
    for (std::string line; std::getline(locks, line);)
        if (line.find(waiter) != std::string::npos)
            return true;
    return false;
}

TEST_F(StoreBestTime, AnArrivalWaitsForAnotherGamesTurnThenReadsWhatItSaved) {
    start("0\r\n0\r\n0\r\n0\r\n");
    std::atomic<bool> arrived{false};
    std::thread arrival;
    {
        const FolderLock otherGamesTurn("piko.sav");
        arrival = std::thread([&] {
            arrive(1, 24);
            arrived = true;
        });
        while (!arrived && !ourLockIsWaitedFor())
            std::this_thread::yield();
        // The other game saves its record before it lets go.
        if (!arrived)
            writeBytes("piko.sav", "0\r\n46\r\n0\r\n0\r\n");
    }
    arrival.join();
    EXPECT_EQ(readBytes("piko.sav"), "24\r\n46\r\n0\r\n0\r\n");
    EXPECT_EQ(world.messages.shown, kNewBest);
}

} // namespace
