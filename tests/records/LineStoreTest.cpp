// The line store: files go in and come back out byte for byte, with only the replaced line
// changed and every line break written as CR LF.
#include "platform/TStrings.h"
#include "tests/records/ErrorText.h"
#include "tests/records/RecordsFixture.h"
#include "tests/support/UnprivilegedUser.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Drives TStrings through real files in a temporary folder. Each row of a table is loaded, has at
// most one line replaced, and is saved and compared whole, so a stray change to any other line
// fails. Single tests cover line lookup, the lines present before a load and a larger file. The
// last part makes loads fail and checks the error's text.
struct RoundTrip {
    const char* name;
    std::string fileIn;
    int lines;           // lines after the load
    int replaced;        // the line replaced by "250", or -1 for none
    std::string fileOut; // the saved file
};

void PrintTo(const RoundTrip& c, std::ostream* os) {
    *os << c.name;
}

class LineStoreRoundTrip : public InTempFolder, public ::testing::WithParamInterface<RoundTrip> {};

TEST_P(LineStoreRoundTrip, LoadReplaceAndSaveGiveBackTheFileWithOnlyThatLineChanged) {
    const RoundTrip& c = GetParam();
    writeBytes("piko.sav", c.fileIn);
    // Nine lines are there first, so a load that added to them instead of replacing them would
    // miss the expected count.
    TStrings store(9);
    store.loadFromFile("piko.sav");
    ASSERT_EQ(store.count(), c.lines);
    if (c.replaced >= 0)
        store.replace(c.replaced, "250");
    store.saveToFile("piko.sav");
    EXPECT_EQ(readBytes("piko.sav"), c.fileOut);
}

using namespace std::string_literals;

// CR directly followed by LF is one break; otherwise each is a break of its own. So "1\r\r\n2"
// splits into "1", an empty line and "2", and so does "1\n\r2". A missing final break stays
// missing. The s suffix keeps the bytes after the embedded NUL, which a plain literal would lose.
INSTANTIATE_TEST_SUITE_P(
    Files, LineStoreRoundTrip,
    ::testing::Values(
        RoundTrip{"CrLf", "120\r\n300\r\n0\r\n0\r\n", 4, 1, "120\r\n250\r\n0\r\n0\r\n"},
        RoundTrip{"LoneCr", "120\r300\r0\r0\r", 4, 1, "120\r\n250\r\n0\r\n0\r\n"},
        RoundTrip{"LoneLf", "120\n300\n0\n0\n", 4, 1, "120\r\n250\r\n0\r\n0\r\n"},
        RoundTrip{"Mixed", "120\n300\r0\r\n0", 4, 1, "120\r\n250\r\n0\r\n0"},
        RoundTrip{"CrBeforeCrLf", "1\r\r\n2", 3, 2, "1\r\n\r\n250"},
        RoundTrip{"LfBeforeCr", "1\n\r2", 3, 1, "1\r\n250\r\n2"},
        RoundTrip{"NoFinalBreak", "120\r\n300\r\n0\r\n0", 4, 3, "120\r\n300\r\n0\r\n250"},
        RoundTrip{"ZeroBytes", "", 0, -1, ""}, RoundTrip{"OnlyABreak", "\r\n", 1, 0, "250\r\n"},
        RoundTrip{"ExtraLines", "0\r\n0\r\n0\r\n0\r\nnote\r\n\r\n end ", 7, 0,
                  "250\r\n0\r\n0\r\n0\r\nnote\r\n\r\n end "},
        RoundTrip{"NonAsciiBytes", "\x82\xa0\r\n300\r\n\xff\r\n\x80\x00z\r\n"s, 4, 1,
                  "\x82\xa0\r\n250\r\n\xff\r\n\x80\x00z\r\n"s}),
    [](const auto& info) { return std::string(info.param.name); });

class LineStore : public InTempFolder {};

TEST_F(LineStore, ALineThatDoesNotExistReadsAsEmpty) {
    TStrings store;
    store.setText("120\r\n300");
    EXPECT_EQ(store.line(1), "300");
    EXPECT_EQ(store.line(2), "");
    EXPECT_EQ(store.line(-1), "");
}

TEST_F(LineStore, ALoadReplacesTheDesignLines) {
    writeBytes("piko.sav", "7\r\n");
    TStrings store(9);
    store.loadFromFile("piko.sav");
    EXPECT_EQ(store.count(), 1);
    EXPECT_EQ(store.text(), "7\r\n");
}

TEST_F(LineStore, AFileLargerThanOneReadComesBackWhole) {
    // 12 + 60,000 + 2 = 60,014 bytes, just under the 64 KiB that DamagedFileTest.cpp has as the
    // largest file accepted.
    const std::string big = "0\r\n0\r\n0\r\n0\r\n" + std::string(60'000, 'x') + "\r\n";
    writeBytes("piko.sav", big);
    TStrings store;
    store.loadFromFile("piko.sav");
    store.saveToFile("piko.sav");
    EXPECT_EQ(readBytes("piko.sav"), big);
}

struct Unreadable {
    const char* name;
    std::string path;
    void (*arrange)();
};

void PrintTo(const Unreadable& c, std::ostream* os) {
    *os << c.name;
}

class LoadFailure : public InTempFolder, public ::testing::WithParamInterface<Unreadable> {};

TEST_P(LoadFailure, AFileThatCannotBeReadGivesTheOpenErrorAndKeepsTheLines) {
    GetParam().arrange();
    TStrings store(9);
    EXPECT_EQ(errorText([&] { store.loadFromFile(GetParam().path); }),
              "ファイル " + GetParam().path + " は開けません");
    EXPECT_EQ(store.count(), 9);
}

// Opening a FIFO for reading normally waits for a writer, and this one has none, so a load that
// did so would hang instead of failing.
INSTANTIATE_TEST_SUITE_P(
    Files, LoadFailure,
    ::testing::Values(Unreadable{"Missing", "piko.sav", [] {}},
                      Unreadable{"MissingInAFolder", "saves/piko.sav", [] {}},
                      Unreadable{"AFolder", "piko.sav", [] { ::mkdir("piko.sav", 0755); }},
                      Unreadable{"AFifo", "piko.sav", [] { ::mkfifo("piko.sav", 0644); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LineStore, AFileWithoutReadPermissionGivesTheOpenError) {
    writeBytes("piko.sav", "1\r\n");
    ::chmod("piko.sav", 0);
    // Root can read a file whatever its mode, so the user has to change, after the file is written
    // and its mode cleared.
    const UnprivilegedUser nobody(folder.path());
    ASSERT_FALSE(std::ifstream("piko.sav").good()) << "the permission bits did not stop the read";
    TStrings store;
    EXPECT_EQ(errorText([&] { store.loadFromFile("piko.sav"); }), "ファイル piko.sav は開けません");
}

} // namespace
