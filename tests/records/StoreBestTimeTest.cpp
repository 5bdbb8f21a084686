// The arrival's best-time update against real files in a temporary play folder.
#include "Unit1/TForm1.h"
#include "platform/FileBytes.h"
#include "platform/scripted/ScriptedServices.h"
#include "tests/records/RecordsFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Texts = std::vector<std::string>;

// The one box a new best shows. Cases without a new best expect an empty list in
// `world.messages.shown` instead.
const Texts kNewBest{"記録更新のようです。"};

// `start` writes the file and loads the working copy straight from it, without `FormCreate`, so
// most cases test the arrival apart from the start-up and its reset. Every path is relative: the
// play folder is the current folder.
class StoreBestTime : public InTempFolder {
protected:
    void start(const std::string& file) {
        writeBytes("piko.sav", file);
        form.Memo1.loadFromFile(TForm1::BestTimesFile);
    }
    // Through the handler boundary, as the arrival reaches it.
    void arrive(int destination, int elapsed) {
        // `handle` turns an exception that leaves `storeBestTime` into an entry of
        // `world.errors.shown`, with a full stop after its text. Called directly, the failure
        // would end the test instead.
        form.handle([&] { form.storeBestTime(destination, elapsed); });
    }

    // Must stay above `form`: members are built in order and destroyed in reverse, so the services
    // outlive the form that was given them.
    ScriptedWorld world;
    TForm1 form{world.services(), DesignPictures{}};
};

struct FirstArrival {
    int destination;
    std::string fileAfter;
};

// GoogleTest finds this overload through the parameter's namespace and prints the case with it in
// place of raw bytes.
void PrintTo(const FirstArrival& c, std::ostream* os) {
    *os << "destination " << c.destination;
}

// `StoreBestTime` already brings the test base class, so the parameter comes from
// `WithParamInterface`; `TestWithParam` would add a second one.
class FirstArrivalOnZeros : public StoreBestTime,
                            public ::testing::WithParamInterface<FirstArrival> {};

TEST_P(FirstArrivalOnZeros, IsANewBestWrittenOnTheDestinationsLine) {
    // A line of 0 means that no time is stored yet: 77 is larger than 0 and is still a new best.
    start("0\r\n0\r\n0\r\n0\r\n");
    arrive(GetParam().destination, 77);
    EXPECT_EQ(world.messages.shown, kNewBest);
    EXPECT_TRUE(world.errors.shown.empty());
    EXPECT_EQ(readBytes("piko.sav"), GetParam().fileAfter);
}

// The line is not always the destination's number: 0 is kept on the second line and 1 on the
// first, while 2 and 3 match their index. Swapping the first two would give one destination the
// other's record.
INSTANTIATE_TEST_SUITE_P(Destinations, FirstArrivalOnZeros,
                         ::testing::Values(FirstArrival{0, "0\r\n77\r\n0\r\n0\r\n"},
                                           FirstArrival{1, "77\r\n0\r\n0\r\n0\r\n"},
                                           FirstArrival{2, "0\r\n0\r\n77\r\n0\r\n"},
                                           FirstArrival{3, "0\r\n0\r\n0\r\n77\r\n"}));

TEST_F(StoreBestTime, AFasterRideReplacesItsLineAndKeepsTheOthers) {
    // Destination 0 reads line index 1, so 250 is compared with 300. The 120 on the first line
    // belongs to destination 1 and must survive the save.
    start("120\r\n300\r\n0\r\n0\r\n");
    arrive(0, 250);
    EXPECT_EQ(world.messages.shown, kNewBest);
    // The working copy is updated along with the file.
    EXPECT_EQ(form.Memo1.line(1), "250");
    EXPECT_EQ(readBytes("piko.sav"), "120\r\n250\r\n0\r\n0\r\n");
}

TEST_F(StoreBestTime, ARideAsSlowAsTheBestLeavesTheFileUntouched) {
    const std::string file = "120\r\n300\r\n0\r\n0\r\n";
    start(file);
    // A save puts a new file in place by renaming, so even one that writes the same bytes changes
    // the inode number. Comparing contents alone would miss a needless save.
    struct stat before {};
    ::stat("piko.sav", &before);
    // Equal is not faster: 300 against 300 gives no box, no error and no save.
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
    // The tail has a two-byte Shift-JIS character, an empty line and a last line without a line
    // break. Decoding and re-encoding the text, dropping empty lines or closing the last one would
    // each change these bytes.
    start("0\r\n0\r\n0\r\n0\r\nnote \x82\xa0\r\n\r\nlast");
    arrive(1, 90);
    EXPECT_EQ(readBytes("piko.sav"), "90\r\n0\r\n0\r\n0\r\nnote \x82\xa0\r\n\r\nlast");
}

TEST_F(StoreBestTime, AHexadecimalBestIsComparedByItsValue) {
    start("$78\r\n0\r\n0\r\n0\r\n"); // 120
    // $78 is 7 * 16 + 8 = 120, so 121 is one second too slow and 119 is one second faster. The
    // pair pins the value exactly.
    arrive(1, 121);
    EXPECT_TRUE(world.messages.shown.empty());
    arrive(1, 119);
    // The new time is written in decimal, whatever notation the old line had.
    EXPECT_EQ(readBytes("piko.sav"), "119\r\n0\r\n0\r\n0\r\n");
}

// The parameter is the destination: 2 and 3 look for line indexes 2 and 3 in a file that ends at
// index 1.
class OnlyTwoLines : public StoreBestTime, public ::testing::WithParamInterface<int> {};

TEST_P(OnlyTwoLines, AnArrivalAtAMissingLineStopsWithTheConversionError) {
    const std::string file = "120\r\n300\r\n";
    start(file);
    arrive(GetParam(), 50);
    // A line past the end reads as empty text, and empty text is not a number. It is not taken as
    // 0, which would make any time a new best.
    EXPECT_EQ(world.errors.shown, Texts{"'' は数値ではありません."});
    EXPECT_TRUE(world.messages.shown.empty());
    // The failed arrival must not pad the working copy up to the line it looked for.
    EXPECT_EQ(form.Memo1.count(), 2);
    EXPECT_EQ(readBytes("piko.sav"), file);
}

INSTANTIATE_TEST_SUITE_P(SouthPoleAndMoon, OnlyTwoLines, ::testing::Values(2, 3));

TEST_F(StoreBestTime, ALineThatIsNotANumberStopsWithItsTextInTheError) {
    // The bytes before " 12" are Shift-JIS. The error shows them decoded, as あ, while the file
    // keeps them raw. Destination 0 makes the second line the one converted.
    start("0\r\n\x82\xa0 12\r\n0\r\n0\r\n");
    arrive(0, 50);
    EXPECT_EQ(world.errors.shown, Texts{"'あ 12' は数値ではありません."});
    EXPECT_TRUE(world.messages.shown.empty());
}

TEST_F(StoreBestTime, AMissingFileAtStartUpGivesTheOpenErrorAndSkipsTheReset) {
    // `start` is not called, so the folder holds no file when `FormCreate` tries to load it.
    form.handle([&] { form.FormCreate(); });
    EXPECT_EQ(world.errors.shown, Texts{"ファイル piko.sav は開けません."});
    EXPECT_EQ(form.Memo1.count(), 9);
    // Nine lines are joined by eight line breaks, with none after the last. The failed load leaves
    // the lines the form was built with.
    EXPECT_EQ(form.Memo1.text(), "\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n") << "nine empty lines";
    // The caption and the running timer are the form's state from before the reset, which the open
    // error cuts off.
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
    // Decides whether the box is expected. A ride can beat the working copy and still be false
    // here, because the file decides.
    bool newBest;
    std::string fileAfter;
};

void PrintTo(const OtherGame& c, std::ostream* os) {
    *os << c.name;
}

class AnotherGameSaved : public StoreBestTime, public ::testing::WithParamInterface<OtherGame> {};

TEST_P(AnotherGameSaved, TheArrivalKeepsItsRecordsAndComparesWithTheFile) {
    const OtherGame& c = GetParam();
    // The working copy now holds four zeros. Whatever happens to the file next is unknown to the
    // form until the arrival reads it again.
    start("0\r\n0\r\n0\r\n0\r\n");
    if (c.savedMeanwhile.empty())
        std::filesystem::remove("piko.sav");
    else
        writeBytes("piko.sav", c.savedMeanwhile);
    arrive(c.destination, c.elapsed);
    EXPECT_EQ(world.messages.shown, c.newBest ? kNewBest : Texts{});
    EXPECT_TRUE(world.errors.shown.empty());
    EXPECT_EQ(readBytes("piko.sav"), c.fileAfter);
    // Holds without a new best too: in "ItsFasterRecordStands" the form started with zeros and
    // ends with the other game's 24.
    EXPECT_EQ(form.Memo1.text(), c.fileAfter) << "the next reset's captions show the file";
}

// In the first case the working copy is all zeros and the file has 46 on its second line. Saving
// the working copy with only the 24 put in would wipe the 46, so the expected file has both. In
// the last case there is no file to read, and the zeros from the start are the base for the 24.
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
    // Stays empty if the box never opens, so the comparison below then fails rather than passing
    // on a default.
    std::optional<std::string> fileWhileOpen;
    bool freeWhileOpen = false;
    // The hook runs while the box is open, the only moment at which the order of save, unlock and
    // box can be seen. After `arrive` returns, a save made behind the box would look the same.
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
    // A count that cannot occur here: if the box never opened, the 99 would remain and fail the
    // check for 0.
    std::size_t errorsBeforeTheBox = 99;
    world.messages.whileOpen = [&](const std::string&) {
        // Counts the errors shown so far, which proves that the save's error is held back until
        // the box has closed.
        errorsBeforeTheBox = world.errors.shown.size();
    };
    arrive(1, 24);
    EXPECT_EQ(world.messages.shown, kNewBest);
    EXPECT_EQ(errorsBeforeTheBox, 0u);
    EXPECT_EQ(world.errors.shown, Texts{"ファイル piko.sav を作成できません."});
    EXPECT_EQ(form.Memo1.line(0), "24") << "the working copy holds the new time";
    // A refused save leaves the old bytes whole, so the file and the working copy differ from here
    // on.
    EXPECT_EQ(readBytes("piko.sav"), file);
}

// Another game holds the folder's lock when this one arrives, and lets go after some of the
// arrival's waits, or never (a stopped game, another user's `flock`).
struct HeldLock {
    const char* name;
    // Compared with the number of waits made so far. That number is never negative, so -1 matches
    // no wait and the lock stays held.
    int freedAfterWaits; // -1: never
    // The length asked for at each wait, in milliseconds and in order.
    std::vector<int> waits;
    std::string fileAfter;
};

void PrintTo(const HeldLock& c, std::ostream* os) {
    *os << c.name;
}

class AnotherHolderOfTheLock : public StoreBestTime,
                               public ::testing::WithParamInterface<HeldLock> {};

TEST_P(AnotherHolderOfTheLock, DelaysTheSaveByAtMostASecondAndNeverLosesTheRecord) {
    const HeldLock& c = GetParam();
    start("0\r\n0\r\n0\r\n0\r\n");
    // Held in an `optional` so that the hook can let go in the middle of the arrival by destroying
    // it.
    std::optional<FolderLock> otherGamesTurn(std::in_place, "piko.sav");
    ASSERT_TRUE(otherGamesTurn->take());
    world.messages.whileWaiting = [&] {
        // The current wait is already in the list when the hook runs: with 3 the lock is freed
        // during the third wait, and the arrival makes no fourth.
        if (otherGamesTurn && static_cast<int>(world.messages.waits.size()) == c.freedAfterWaits) {
            // The other game saves its own record before it lets go.
            replaceFileBytes("piko.sav", "0\r\n46\r\n0\r\n0\r\n");
            // Only after the file is replaced. Freed earlier, the lock would no longer stand for a
            // finished save, and the order this case is about would be lost.
            otherGamesTurn.reset();
        }
    };
    arrive(1, 24);
    EXPECT_EQ(world.messages.waits, c.waits);
    EXPECT_EQ(world.messages.shown, kNewBest);
    EXPECT_TRUE(world.errors.shown.empty());
    EXPECT_EQ(readBytes("piko.sav"), c.fileAfter);
}

// Three waits of 50 are enough in the first case, and the 46 saved meanwhile is kept. In the
// second, 20 waits of 50 ms make up the full second; then the arrival saves without the lock,
// because a lost record is worse than an unguarded save.
INSTANTIATE_TEST_SUITE_P(OnTheSameFolder, AnotherHolderOfTheLock,
                         ::testing::Values(HeldLock{"ThatSavesAndLetsGoSoon", 3,
                                                    std::vector<int>(3, 50),
                                                    "24\r\n46\r\n0\r\n0\r\n"},
                                           HeldLock{"ThatNeverLetsGo", -1, std::vector<int>(20, 50),
                                                    "24\r\n0\r\n0\r\n0\r\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A folder the player may write but not read (0300) cannot be opened to be locked: the file is
// locked instead. The other game's save renames a new file over the one it locked, and the
// arrival waiting for it must then compare with that new file, not race it.
TEST_F(StoreBestTime, InAFolderThatCannotBeReadTwoGamesStillTakeTurns) {
    start("0\r\n0\r\n0\r\n0\r\n");
    // Made before either lock is taken, so both games find the folder unreadable and fall back to
    // locking the same file. It comes after `start`, which sets up the file in a normal folder.
    const UnreadablePlayFolder unreadable(folder.path());
    std::optional<FolderLock> otherGamesTurn(std::in_place, "piko.sav");
    ASSERT_TRUE(otherGamesTurn->take());
    world.messages.whileWaiting = [&] {
        // The hook runs at each wait, and the lock can be released only once. A further wait would
        // then show up in the count checked below.
        if (!otherGamesTurn)
            return;
        // Faster than this ride: this one is no new best once it reads the file again.
        replaceFileBytes("piko.sav", "20\r\n0\r\n0\r\n0\r\n");
        otherGamesTurn.reset();
    };
    arrive(1, 24);
    EXPECT_EQ(world.messages.waits, std::vector<int>{50}) << "the file's lock was not taken";
    // 20 is faster than 24. A box here would mean that the ride was compared with the zeros read
    // at the start or with the replaced file.
    EXPECT_TRUE(world.messages.shown.empty());
    EXPECT_EQ(readBytes("piko.sav"), "20\r\n0\r\n0\r\n0\r\n");
}

// The arrival through the drive tick: the record is on disk before the first box opens, and the
// boxes come in the order the rules give them, a failure's error box last.
struct Arrival {
    const char* name;
    std::string file;
    // Set after the start-up: 0444 refuses the save but still lets the file be read.
    mode_t mode;
    std::vector<std::string> boxes; // each box's text and the file's first line while it is open
    std::vector<std::string> errors;
    // Whether the ride is reset after the boxes. An error leaves the handler before that step.
    bool reset;
};

void PrintTo(const Arrival& c, std::ostream* os) {
    *os << c.name;
}

// The 24 in the text is the `elapsed` the test sets, and the two must change together.
const std::string kArrivalBox =
    "目的地に着きました。所要時間は24秒です。おめでとう。もっと短時間で行くことを目指しましょう。";

class ArrivalBoxes : public StoreBestTime, public ::testing::WithParamInterface<Arrival> {};

TEST_P(ArrivalBoxes, FollowTheSaveInTheRulesOrder) {
    const Arrival& c = GetParam();
    start(c.file);
    // The start-up shows no error even for the file whose first line is "x": the lines are
    // converted at the arrival, not when they are loaded.
    form.handle([&] { form.FormCreate(); });
    ASSERT_EQ(::chmod("piko.sav", c.mode), 0);
    std::vector<std::string> boxes;
    world.messages.whileOpen = [&](const std::string& text) {
        const std::string file = readBytes("piko.sav").value_or("");
        // Cuts the file at its first line, where the time for destination 1 is kept, so each entry
        // shows whether the record was on disk when that box opened. The error count shows that no
        // error came before it.
        boxes.push_back(text + " | " + file.substr(0, file.find('\r')) + " | errors " +
                        std::to_string(world.errors.shown.size()));
    };
    // 東京, one tick before the end of the ride.
    form.ride.destination = 1;
    form.ride.speed = 5;
    // Nothing is left to ride, so the next tick takes the distance below zero and the arrival
    // follows.
    form.ride.remaining = 0;
    form.ride.elapsed = 24;
    form.Timer1.setEnabled(true);
    form.handle([&] { form.Timer1Timer(); });
    EXPECT_EQ(boxes, c.boxes);
    EXPECT_EQ(world.errors.shown, c.errors);
    // 1500 is the distance after the reset. The -10 is what the tick left, still there because the
    // error skipped the reset.
    EXPECT_EQ(form.ride.remaining, c.reset ? 1500 : -10);
    EXPECT_FALSE(form.Timer1.Enabled());
}

// "AFailedSave" still announces the new best, with 0 on disk in both boxes, and its error comes
// last. "ALineThatIsNotANumber" cannot be compared, so only the arrival box opens before the
// error.
INSTANTIATE_TEST_SUITE_P(AtTheEndOfARide, ArrivalBoxes,
                         ::testing::Values(Arrival{"ANewBest",
                                                   "0\r\n0\r\n0\r\n0\r\n",
                                                   0644,
                                                   {kArrivalBox + " | 24 | errors 0",
                                                    "記録更新のようです。 | 24 | errors 0"},
                                                   {},
                                                   true},
                                           Arrival{"NoNewBest",
                                                   "20\r\n0\r\n0\r\n0\r\n",
                                                   0644,
                                                   {kArrivalBox + " | 20 | errors 0"},
                                                   {},
                                                   true},
                                           Arrival{"AFailedSave",
                                                   "0\r\n0\r\n0\r\n0\r\n",
                                                   0444,
                                                   {kArrivalBox + " | 0 | errors 0",
                                                    "記録更新のようです。 | 0 | errors 0"},
                                                   {"ファイル piko.sav を作成できません."},
                                                   false},
                                           Arrival{"ALineThatIsNotANumber",
                                                   "x\r\n0\r\n0\r\n0\r\n",
                                                   0644,
                                                   {kArrivalBox + " | x | errors 0"},
                                                   {"'x' は数値ではありません."},
                                                   false}),
                         [](const auto& info) { return std::string(info.param.name); });

// One limit for reading and writing: a file the game writes always reads back at the next start.
struct Size {
    const char* name;
    // The size of the file that is read, or, in the writing test, of the file the save would
    // produce.
    std::size_t bytes;
    bool withinTheLimit;
};

void PrintTo(const Size& c, std::ostream* os) {
    *os << c.name;
}

class FileOfSize : public StoreBestTime, public ::testing::WithParamInterface<Size> {
protected:
    // Four lines "0" and a player's notes up to the size.
    static std::string fileOf(std::size_t bytes) {
        // These lines take 12 bytes, so `bytes` must be at least 12; less would wrap the unsigned
        // subtraction below.
        const std::string lines = "0\r\n0\r\n0\r\n0\r\n";
        return lines + std::string(bytes - lines.size(), 'n');
    }
};

TEST_P(FileOfSize, IsReadAtStartUpOnlyWithinTheLimit) {
    // Written without `start`, so that the first load is the one in `FormCreate` and its failure
    // reaches `world.errors`.
    writeBytes("piko.sav", fileOf(GetParam().bytes));
    form.handle([&] { form.FormCreate(); });
    if (GetParam().withinTheLimit)
        EXPECT_TRUE(world.errors.shown.empty());
    else
        EXPECT_EQ(world.errors.shown, Texts{"ファイル piko.sav は開けません."});
}

TEST_P(FileOfSize, IsWrittenOnlyWithinTheLimitAndReadsBack) {
    // The new best "24" takes one byte more than the "0" it replaces.
    const std::string before = fileOf(GetParam().bytes - 1);
    start(before);
    arrive(1, 24);
    EXPECT_EQ(world.messages.shown, kNewBest);
    if (GetParam().withinTheLimit) {
        EXPECT_TRUE(world.errors.shown.empty());
        EXPECT_EQ(readBytes("piko.sav")->size(), GetParam().bytes);
        // A second form with its own services, on the same folder, plays the next start of the
        // game.
        ScriptedWorld nextStart;
        TForm1 next{nextStart.services(), DesignPictures{}};
        next.handle([&] { next.FormCreate(); });
        EXPECT_TRUE(nextStart.errors.shown.empty()) << "the next start refuses the file written";
        EXPECT_EQ(next.Memo1.line(0), "24");
    } else {
        EXPECT_EQ(world.errors.shown, Texts{"ストリームへの書き込みエラー."});
        EXPECT_EQ(readBytes("piko.sav"), before) << "the file is left as it was";
        // A refused save must not leave its temporary copy beside the file either.
        EXPECT_TRUE(saveCopiesIn(".").empty());
    }
}

// The limit is 64 * 1024 = 65,536 bytes and is itself allowed; 65,537 is the first size refused.
INSTANTIATE_TEST_SUITE_P(AroundSixtyFourKiB, FileOfSize,
                         ::testing::Values(Size{"OneByteUnderTheLimit", 65'535, true},
                                           Size{"AtTheLimit", 65'536, true},
                                           Size{"OneByteOverTheLimit", 65'537, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
