// The sound settings read from GSettings through its key-file back end, each case in a process of
// its own: GIO settles its schemas and its back end once a process.
#include "sound/alert/GSettingsSound.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>

namespace {

std::string shown(const SoundSettingValues& values) {
    return (values.themeName ? "'" + *values.themeName + "'" : std::string("none")) + " " +
           (values.eventSounds ? (*values.eventSounds ? "on" : "off") : "none");
}

// The settings a process reads with the key file's lines under the sound schema's group, and the
// schemas from `schemaFolders` alone.
std::string readWith(const std::string& keyFileLines, const std::string& schemaFolders) {
    TempFolder config;
    std::filesystem::create_directories(config / "glib-2.0/settings");
    std::ofstream(config / "glib-2.0/settings/keyfile") << "[org/gnome/desktop/sound]\n"
                                                        << keyFileLines;
    return reportFromChild([&] {
        ::setenv("GSETTINGS_BACKEND", "keyfile", 1);
        ::setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
        ::setenv("XDG_DATA_DIRS", schemaFolders.c_str(), 1);
        ::unsetenv("GSETTINGS_SCHEMA_DIR");
        return shown(readGSoundSettings());
    });
}

// The desktop's schema of the sound settings, which these cases read with, comes with
// gsettings-desktop-schemas: without it they cannot run here.
bool soundSchemaInstalled() {
    return std::filesystem::exists(
        "/usr/share/glib-2.0/schemas/org.gnome.desktop.sound.gschema.xml");
}
constexpr const char* kNoSoundSchema =
    "the desktop's sound schema is not installed (gsettings-desktop-schemas)";

// A change the player makes between two crashes reaches the second read: the back end's watch on
// its file runs on the reading thread, with no event loop of anyone else's to run it.
TEST(GSettingsSound, AChangeBetweenTwoReadsApplies) {
    if (!soundSchemaInstalled())
        GTEST_SKIP() << kNoSoundSchema;
    TempFolder config;
    std::filesystem::create_directories(config / "glib-2.0/settings");
    const auto keyFile = config / "glib-2.0/settings/keyfile";
    std::ofstream(keyFile) << "[org/gnome/desktop/sound]\ntheme-name='ocean'\n";
    const std::string reads = reportFromChild([&] {
        ::setenv("GSETTINGS_BACKEND", "keyfile", 1);
        ::setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
        ::setenv("XDG_DATA_DIRS", "/usr/share", 1);
        ::unsetenv("GSETTINGS_SCHEMA_DIR");
        const std::string first = shown(readGSoundSettings());
        std::ofstream(keyFile) << "[org/gnome/desktop/sound]\ntheme-name='forest'\n";
        // The back end hears of the change from the kernel's file watch, a moment later.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        std::string later = shown(readGSoundSettings());
        while (later == first && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            later = shown(readGSoundSettings());
        }
        return first + ", then " + later;
    });
    EXPECT_EQ(reads, "'ocean' on, then 'forest' on");
}

// At a crash the sound's thread and the rumble's read the settings at once. Each must read on the
// reader's own context: one that found it held by the other and read on the process's global
// context would set the back end up on the window's thread. GLib says so in a critical message,
// made fatal here.
TEST(GSettingsSound, TwoThreadsReadingAtOnceBothReadOnTheReadersContext) {
    if (!soundSchemaInstalled())
        GTEST_SKIP() << kNoSoundSchema;
    TempFolder config;
    std::filesystem::create_directories(config / "glib-2.0/settings");
    std::ofstream(config / "glib-2.0/settings/keyfile")
        << "[org/gnome/desktop/sound]\ntheme-name='ocean'\nevent-sounds=false\n";
    const std::string reads = reportFromChild([&] {
        ::setenv("GSETTINGS_BACKEND", "keyfile", 1);
        ::setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
        ::setenv("XDG_DATA_DIRS", "/usr/share", 1);
        ::unsetenv("GSETTINGS_SCHEMA_DIR");
        // Read by GLib as it loads, with GIO at the first read.
        ::setenv("G_DEBUG", "fatal-criticals", 1);
        constexpr int kReads = 1000;
        // What each thread read, and how often.
        std::map<std::string, int> seen[2];
        {
            std::jthread readers[2];
            for (int i = 0; i < 2; ++i)
                readers[i] = std::jthread([&seen, i] {
                    for (int read = 0; read < kReads; ++read)
                        ++seen[i][shown(readGSoundSettings())];
                });
        }
        std::string report;
        for (const auto& thread : seen)
            for (const auto& [values, count] : thread)
                report += values + " x" + std::to_string(count) + "; ";
        return report;
    });
    EXPECT_EQ(reads, "'ocean' off x1000; 'ocean' off x1000; ");
}

TEST(GSettingsSound, ReadsTheThemeAndTheSwitchTheDesktopKeeps) {
    if (!soundSchemaInstalled())
        GTEST_SKIP() << kNoSoundSchema;
    EXPECT_EQ(readWith("theme-name='ocean'\nevent-sounds=false\n", "/usr/share"), "'ocean' off");
}

TEST(GSettingsSound, GivesTheSchemasDefaultsWhereNothingIsSet) {
    if (!soundSchemaInstalled())
        GTEST_SKIP() << kNoSoundSchema;
    EXPECT_EQ(readWith("", "/usr/share"), "'freedesktop' on");
}

TEST(GSettingsSound, SaysNothingWhereTheSchemaIsNotInstalled) {
    TempFolder noSchemas;
    EXPECT_EQ(readWith("theme-name='ocean'\n", noSchemas.path()), "none none");
}

} // namespace
