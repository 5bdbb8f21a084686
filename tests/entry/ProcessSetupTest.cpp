// The one set-up of the process: what it leaves in the environment, and what the saves and a
// file-size limit get from it.
#include "entry/ProcessSetup.h"
#include "platform/FileBytes.h"
#include "platform/TStrings.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <sys/stat.h>

namespace {

// The tests expect the first text as the stream's application name and the second as its icon
// name.
const TuneStreamName kNames{"PIKO!とことこ号", "io.github.pikotokoto.piko"};

// Gives an unset variable a text of its own, since a null pointer can't become a string and an
// empty value is a different state.
std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "(unset)";
}

TEST(ProcessSetup, NamesTheTuneStreamButKeepsWhatThePlayerSet) {
    ::setenv("PULSE_PROP_media.role", "music", 1);
    ::unsetenv("PULSE_PROP_application.icon_name");
    setUpProcess(0, nullptr, kNames);
    EXPECT_EQ(variable("PULSE_PROP_media.role"), "music");
    EXPECT_EQ(variable("PULSE_PROP_application.icon_name"), "io.github.pikotokoto.piko");
    EXPECT_EQ(variable("PULSE_PROP_OVERRIDE_application.name"), "PIKO!とことこ号");
}

TEST(ProcessSetup, AsksForXFirstOnlyWhereThePlayerChoseNoPlatform) {
    ::setenv("DISPLAY", ":99", 1);
    ::unsetenv("QT_QPA_PLATFORM");
    setUpProcess(0, nullptr, kNames);
    EXPECT_EQ(variable("QT_QPA_PLATFORM"), "xcb;wayland");
    ::setenv("QT_QPA_PLATFORM", "wayland", 1);
    // The variable now holds the player's value, which a further set-up must leave alone.
    setUpProcess(0, nullptr, kNames);
    EXPECT_EQ(variable("QT_QPA_PLATFORM"), "wayland");
}

TEST(ProcessSetup, IgnoresTheFileSizeLimitsSignal) {
    // An earlier set-up in this process may already have ignored the signal; resetting it makes
    // the check depend on the call below.
    std::signal(SIGXFSZ, SIG_DFL);
    setUpProcess(0, nullptr, kNames);
    struct sigaction action {};
    ::sigaction(SIGXFSZ, nullptr, &action);
    // By default this signal ends the process; ignored, a write past the limit fails with an error
    // instead.
    EXPECT_EQ(action.sa_handler, SIG_IGN);
}

TEST(ProcessSetup, HandsTheCreationMaskToTheSaves) {
    TempFolder folder;
    // The mask must be in force during the set-up and is put back before the save, so the saved
    // file can show 027 only if the set-up passed it on.
    const mode_t previous = ::umask(027);
    setUpProcess(0, nullptr, kNames);
    ::umask(previous);
    TStrings store;
    store.setText("1\r\n");
    store.saveToFile(folder / "piko.sav");
    struct stat info {};
    ASSERT_EQ(::stat((folder / "piko.sav").c_str(), &info), 0);
    // 0666 without the bits of 027 is 0640; a mask of 022 at the time of saving would give 0644.
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

} // namespace
