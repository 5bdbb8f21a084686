// The presets a tune asks for, which the game's soundfont is cut to and which decide whether a
// tune plays through it: what the synthesizer would select on each channel as the tracks play,
// the drum channel's bank included.
#include "sound/tune/TunePresets.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <ostream>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// One event of a track: its delta time and its bytes as the file holds them. An event that starts
// with a data byte is under running status: 62, 100 after a note is another note.
struct Event {
    std::uint32_t delta;
    Bytes bytes;
};
using Track = std::vector<Event>;

void appendDelta(Bytes& out, std::uint32_t ticks) {
    Bytes groups{static_cast<std::uint8_t>(ticks & 0x7F)};
    while (ticks >>= 7)
        groups.insert(groups.begin(), static_cast<std::uint8_t>(0x80 | (ticks & 0x7F)));
    out.insert(out.end(), groups.begin(), groups.end());
}

void appendNumber(Bytes& out, std::uint32_t value, int width) {
    for (int i = width - 1; i >= 0; --i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// A file of format 0 for one track, else of format 1, 480 ticks to the beat; each track ends.
Bytes tuneOf(const std::vector<Track>& tracks) {
    Bytes file{'M', 'T', 'h', 'd'};
    appendNumber(file, 6, 4);
    appendNumber(file, tracks.size() == 1 ? 0 : 1, 2);
    appendNumber(file, static_cast<std::uint32_t>(tracks.size()), 2);
    appendNumber(file, 480, 2);
    for (const Track& track : tracks) {
        Bytes body;
        for (const Event& event : track) {
            appendDelta(body, event.delta);
            body.insert(body.end(), event.bytes.begin(), event.bytes.end());
        }
        body.insert(body.end(), {0x00, 0xFF, 0x2F, 0x00});
        file.insert(file.end(), {'M', 'T', 'r', 'k'});
        appendNumber(file, static_cast<std::uint32_t>(body.size()), 4);
        file.insert(file.end(), body.begin(), body.end());
    }
    return file;
}

struct Case {
    const char* name;
    std::vector<Track> tracks;
    std::vector<TunePreset> presets;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

const Bytes NoteOn1{0x90, 60, 100};
const Bytes NoteOn2{0x91, 60, 100};
const Bytes NoteOn3{0x92, 60, 100};
// General MIDI system on, for every device: 0xF0, its length, its bytes with the closing 0xF7.
const Bytes GeneralMidiOn{0xF0, 5, 0x7E, 0x7F, 0x09, 0x01, 0xF7};

// Roland's GS mode set, which resets the synthesizer too.
Bytes gsModeSet(std::uint8_t device) {
    return {0xF0, 10, 0x41, device, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x00, 0x41, 0xF7};
}

// Roland's "use for rhythm part" for every device, with the checksum given: part 0x1n (1 to 9
// are channels 1 to 9, 0 is channel 10, A to F are channels 11 to 16) plays drums (value 1) or
// melodies (0).
Bytes rhythmPart(std::uint8_t part, std::uint8_t value, std::uint8_t checksum) {
    return {0xF0, 10, 0x41, 0x7F, 0x42, 0x12, 0x40, part, 0x15, value, checksum, 0xF7};
}

const Case Cases[] = {
    {"AProgramChange", {{{0, {0xC0, 5}}, {0, NoteOn1}}}, {{0, 5, 1}}},
    {"ANoteBeforeAnyProgramPlaysTheFirstPreset", {{{0, NoteOn2}}}, {{0, 0, 2}}},
    {"ASilentNoteOnAsksForNothing", {{{0, {0x91, 60, 0}}}}, {}},
    // The router between the player and the synthesizer brings data bytes with their top bit set
    // down to 127, or drops a program change past 127.
    {"ANoteAtAVelocityWithItsTopBitSetPlaysTheFirstPreset", {{{0, {0x91, 60, 0xCC}}}}, {{0, 0, 2}}},
    {"ANoteOfAKeyWithItsTopBitSetPlaysTheFirstPreset", {{{0, {0x91, 0xC0, 100}}}}, {{0, 0, 2}}},
    {"ABankSelectWithItsTopBitSetChoosesBank127",
     {{{0, {0xB2, 0, 0xCC}}, {0, {0xC2, 4}}}},
     {{127, 4, 3}}},
    {"AProgramChangePast127IsDropped", {{{0, {0xC1, 0x85}}, {0, NoteOn2}}}, {{0, 0, 2}}},
    {"AProgramChangeBetweenNotesAsksForBoth",
     {{{0, NoteOn1}, {240, {0x80, 60, 0}}, {0, {0xC0, 40}}, {240, {0x90, 62, 100}}}},
     {{0, 0, 1}, {0, 40, 1}}},
    {"TheDrumChannelTakesItsKitFromBank128",
     {{{0, {0xB9, 0, 0}}, {0, {0xC9, 16}}, {0, {0x99, 36, 100}}}},
     {{128, 16, 10}}},
    {"TheDrumChannelsFirstKit", {{{0, {0x99, 36, 100}}}}, {{128, 0, 10}}},
    {"TheDrumChannelIgnoresABankSelect",
     {{{0, {0xB9, 0, 8}}, {0, {0xC9, 25}}, {0, {0x99, 36, 100}}}},
     {{128, 25, 10}}},
    {"ABankSelectChoosesTheBank", {{{0, {0xB2, 0, 8}}, {0, {0xC2, 4}}, {0, NoteOn3}}}, {{8, 4, 3}}},
    {"ABankSelectAloneKeepsTheFirstPreset", {{{0, {0xB2, 0, 8}}, {0, NoteOn3}}}, {{0, 0, 3}}},
    {"TheFinerBankSelectIsNotABank", {{{0, {0xB2, 32, 8}}, {0, {0xC2, 4}}}}, {{0, 4, 3}}},
    {"EveryProgramOfAChannel",
     {{{0, {0xC0, 7}}, {0, NoteOn1}, {0, {0xC0, 3}}}},
     {{0, 3, 1}, {0, 7, 1}}},
    {"OnePresetOnTwoChannelsIsNamedOnce", {{{0, {0xC4, 9}}, {0, {0xC0, 9}}}}, {{0, 9, 5}}},
    {"ProgramsUnderRunningStatus", {{{0, {0xC0, 5}}, {0, {6}}}}, {{0, 5, 1}, {0, 6, 1}}},
    {"NotesUnderRunningStatusAfterAProgram",
     {{{0, {0xC0, 2}}, {0, NoteOn1}, {0, {62, 100}}}},
     {{0, 2, 1}}},
    // System exclusive messages as the synthesizer, with its device id 0, acts on them.
    {"AGeneralMidiSystemOnGivesEveryChannelItsFirstPresetAgain",
     {{{0, {0xC1, 5}}, {0, GeneralMidiOn}, {0, NoteOn2}}},
     {{0, 0, 2}, {0, 5, 2}}},
    {"UnderGeneralMidiABankSelectIsIgnored",
     {{{0, GeneralMidiOn}, {0, {0xB2, 0, 8}}, {0, {0xC2, 4}}}},
     {{0, 4, 3}}},
    {"AGsModeSetBringsBankSelectsBack",
     {{{0, GeneralMidiOn}, {0, gsModeSet(0x7F)}, {0, {0xB2, 0, 8}}, {0, {0xC2, 4}}}},
     {{8, 4, 3}}},
    {"AMessageForAnotherDeviceIsIgnored",
     {{{0, GeneralMidiOn}, {0, gsModeSet(0x10)}, {0, {0xB2, 0, 8}}, {0, {0xC2, 4}}}},
     {{0, 4, 3}}},
    {"AGsRhythmPartMakesChannel11PlayDrums",
     {{{0, rhythmPart(0x1A, 1, 0x10)}, {0, {0xCA, 25}}}},
     {{128, 0, 11}, {128, 25, 11}}},
    {"ARhythmPartWithAWrongChecksumIsIgnored",
     {{{0, rhythmPart(0x1A, 1, 0x11)}, {0, {0xCA, 25}}}},
     {{0, 25, 11}}},
    {"Channel10MadeMelodicKeepsItsDrumBank", {{{0, rhythmPart(0x10, 0, 0x1B)}}}, {{128, 0, 10}}},
    // Tracks play at once: what happens in a later track at an earlier tick comes first.
    {"ALateProgramChangeInTrack1LeavesTrack2sEarlyNotesTheirPreset",
     {{{960, {0xC1, 4}}}, {{0, NoteOn2}, {1920, {0x91, 62, 100}}}},
     {{0, 0, 2}, {0, 4, 2}}},
    {"AnEarlierBankSelectInTrack2CountsForTrack1sProgram",
     {{{480, {0xC2, 4}}, {0, NoteOn3}}, {{0, {0xB2, 0, 8}}}},
     {{8, 4, 3}}},
    {"InterleavedTracksTakeTurnsByTick",
     {{{0, {0xB0, 0, 8}}, {300, {0xC0, 5}}}, {{100, NoteOn2}, {100, {0xB0, 0, 0}}}},
     {{0, 0, 2}, {0, 5, 1}}},
    // At the same tick the earlier track goes first, as the player sends them.
    {"AtTheSameTickTheEarlierTracksProgramComesFirst",
     {{{480, {0xC0, 7}}}, {{480, NoteOn1}}},
     {{0, 7, 1}}},
    {"AtTheSameTickTheEarlierTracksNoteComesFirst",
     {{{480, NoteOn1}}, {{480, {0xC0, 7}}}},
     {{0, 0, 1}, {0, 7, 1}}},
};

class PresetsOfTune : public ::testing::TestWithParam<Case> {};

TEST_P(PresetsOfTune, AreThoseTheSynthesizerSelects) {
    const TunePresets found = presetsOfTune(tuneOf(GetParam().tracks));
    ASSERT_EQ(found.problem, "");
    EXPECT_EQ(found.presets, GetParam().presets);
    // Equality looks at bank and program; the channel named in a failure must be right too.
    for (std::size_t i = 0; i < found.presets.size() && i < GetParam().presets.size(); ++i)
        EXPECT_EQ(found.presets[i].channel, GetParam().presets[i].channel) << "preset " << i;
}

INSTANTIATE_TEST_SUITE_P(Table, PresetsOfTune, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PresetsOfTuneFile, TheGameTuneAsksForItsFourInstruments) {
    std::ifstream in(PIKO_SOURCE_DIR "/assets/piko.mid", std::ios::binary);
    const Bytes tune(std::istreambuf_iterator<char>(in), {});
    const TunePresets found = presetsOfTune(tune);
    ASSERT_EQ(found.problem, "");
    const std::vector<TunePreset> expected{{0, 4, 2}, {0, 38, 3}, {0, 80, 1}, {128, 0, 10}};
    EXPECT_EQ(found.presets, expected);
}

TEST(PresetsOfTuneFile, ABrokenTuneGivesItsProblemAndNoPresets) {
    Bytes tune = tuneOf({{{0, {0xC0, 5}}}});
    tune.resize(tune.size() - 2);
    const TunePresets found = presetsOfTune(tune);
    EXPECT_NE(found.problem, "");
    EXPECT_TRUE(found.presets.empty());
}

} // namespace
