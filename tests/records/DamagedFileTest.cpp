// A best-times file left damaged (a crash's NUL bytes, a sparse file of gigabytes) at start-up:
// one that a best-times file could be is read and shown in a single pass, one far larger is
// refused with the open error before a byte of it is read.
#include "Unit1/TForm1.h"
#include "platform/scripted/ScriptedServices.h"
#include "tests/records/RecordsFixture.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr off_t kLimit = 64 * 1024;

enum class Expected { readWhole, refused };

struct Damage {
    const char* name;
    off_t size;
    bool sparse; // made by truncating an empty file, so that nothing but its size is on disk
    Expected expected;
};

void PrintTo(const Damage& c, std::ostream* os) {
    *os << c.name;
}

void makeNulFile(const Damage& damage) {
    if (damage.sparse) {
        writeBytes("piko.sav", "");
        ASSERT_EQ(::truncate("piko.sav", damage.size), 0);
    } else {
        writeBytes("piko.sav", std::string(static_cast<std::size_t>(damage.size), '\0'));
    }
}

std::string repeated(std::string_view text, off_t times) {
    std::string out;
    out.reserve(text.size() * static_cast<std::size_t>(times));
    for (off_t i = 0; i < times; ++i)
        out += text;
    return out;
}

class DamagedFileAtStartUp : public InTempFolder, public ::testing::WithParamInterface<Damage> {
protected:
    ScriptedWorld world;
    TForm1 form{world.services(), DesignPictures{}};
};

TEST_P(DamagedFileAtStartUp, IsShownWholeOrRefusedWithTheOpenError) {
    const Damage& damage = GetParam();
    makeNulFile(damage);
    form.handle([&] { form.FormCreate(); });
    if (damage.expected == Expected::refused) {
        EXPECT_EQ(world.errors.shown, std::vector<std::string>{"ファイル piko.sav は開けません."});
        EXPECT_EQ(form.Memo1.count(), 9) << "the design's nine empty lines";
        EXPECT_EQ(form.s2.Caption, "東京") << "the design's caption, no reset";
    } else {
        EXPECT_TRUE(world.errors.shown.empty());
        EXPECT_EQ(form.Memo1.count(), 1) << "NUL bytes break no line";
        // Every NUL byte of line 0 is one replacement character in the caption.
        EXPECT_EQ(form.s2.Caption, "東京 記録" + repeated("\uFFFD", damage.size) + "秒");
        EXPECT_EQ(form.s3.Caption, "アメリカ 記録秒");
    }
    EXPECT_EQ(std::filesystem::file_size("piko.sav"), static_cast<std::uintmax_t>(damage.size))
        << "the file is left as it was";
}

INSTANTIATE_TEST_SUITE_P(
    NulBytes, DamagedFileAtStartUp,
    ::testing::Values(Damage{"OneKiB", 1024, false, Expected::readWhole},
                      Damage{"SixtyFourKiBTheLargestAccepted", kLimit, false, Expected::readWhole},
                      Damage{"OneByteOverTheLimit", kLimit + 1, false, Expected::refused},
                      Damage{"OneMB", 1'000'000, false, Expected::refused},
                      Damage{"FourMB", 4'000'000, false, Expected::refused},
                      Damage{"SparseTwoGB", 2'000'000'000, true, Expected::refused}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
