// The arrival's best-time update against real files in a temporary play folder.
#include "Unit1/TForm1.h"
#include "platform/scripted/ScriptedServices.h"
#include "tests/records/RecordsFixture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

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

} // namespace
