// Writes the game's background tune, piko.mid: an original, cheerful loop of 20 bars in 4/4 at
// 144 beats a minute (33.3 s), as a standard MIDI file of format 1 in General MIDI.
//
//   channel 1   melody        program 81 "Lead 1 (square)"   (0-based 80)
//   channel 2   chord stabs   program 5  "Electric Piano 1"  (0-based 4), on the off-beats
//   channel 3   bass          program 39 "Synth Bass 1"      (0-based 38)
//   channel 10  drums         the standard kit: kick, snare, closed hi-hat, crash
//
// Form: two bars of intro, an eight-bar tune (A), an eight-bar answer (B), a two-bar ending.
// Every note gets its note-off: the synthesizer never finishes a tune with a hanging note.
//
// Standalone, no dependencies:
//   c++ -std=c++20 -O2 -o make-tune tools/make-tune.cpp && ./make-tune assets/piko.mid
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int Division = 480; // ticks per quarter note
constexpr int BeatsPerBar = 4;
constexpr int Bar = Division * BeatsPerBar;
constexpr int BeatsPerMinute = 144;
constexpr int Bars = 20;
constexpr int SongEnd = Bars * Bar;

constexpr int MelodyChannel = 0;
constexpr int ChordChannel = 1;
constexpr int BassChannel = 2;
constexpr int DrumChannel = 9;

// At one tick, set-up comes first, then note-offs, then note-ons, so a repeated key sounds again.
enum class Order { Setup, NoteOff, NoteOn };

struct Event {
    int tick;
    Order order;
    std::vector<std::uint8_t> bytes; // status and data, or a meta event from 0xFF on
};

class Track {
public:
    void add(int tick, Order order, std::vector<std::uint8_t> bytes) {
        m_events.push_back({tick, order, std::move(bytes)});
    }
    void meta(int tick, std::uint8_t type, const std::vector<std::uint8_t>& data) {
        std::vector<std::uint8_t> bytes{0xFF, type, static_cast<std::uint8_t>(data.size())};
        bytes.insert(bytes.end(), data.begin(), data.end());
        add(tick, Order::Setup, std::move(bytes));
    }
    void name(const std::string& text) { meta(0, 0x03, {text.begin(), text.end()}); }
    void control(int channel, int controller, int value) {
        add(0, Order::Setup,
            {static_cast<std::uint8_t>(0xB0 | channel), static_cast<std::uint8_t>(controller),
             static_cast<std::uint8_t>(value)});
    }
    void setUp(int channel, int program, int volume, int pan, int reverb) {
        control(channel, 0, 0); // bank select: General MIDI
        add(0, Order::Setup,
            {static_cast<std::uint8_t>(0xC0 | channel), static_cast<std::uint8_t>(program)});
        control(channel, 7, volume);
        control(channel, 10, pan);
        control(channel, 91, reverb);
        control(channel, 93, 0); // no chorus
    }
    void note(int tick, int length, int channel, int key, int velocity) {
        const auto k = static_cast<std::uint8_t>(key);
        add(tick, Order::NoteOn,
            {static_cast<std::uint8_t>(0x90 | channel), k, static_cast<std::uint8_t>(velocity)});
        add(tick + length, Order::NoteOff, {static_cast<std::uint8_t>(0x80 | channel), k, 64});
    }

    // The chunk "MTrk" with delta times, closed by End of Track at the song's end.
    std::vector<std::uint8_t> chunk() const {
        std::vector<Event> events = m_events;
        std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
            return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
        });
        std::vector<std::uint8_t> body;
        int now = 0;
        for (const Event& e : events) {
            if (e.tick > SongEnd)
                throw std::runtime_error("an event after the end of the song");
            writeVariableLength(body, e.tick - now);
            body.insert(body.end(), e.bytes.begin(), e.bytes.end());
            now = e.tick;
        }
        writeVariableLength(body, SongEnd - now);
        body.insert(body.end(), {0xFF, 0x2F, 0x00});

        std::vector<std::uint8_t> out{'M', 'T', 'r', 'k'};
        writeBigEndian(out, body.size(), 4);
        out.insert(out.end(), body.begin(), body.end());
        return out;
    }

    static void writeBigEndian(std::vector<std::uint8_t>& out, std::size_t value, int bytes) {
        for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8)
            out.push_back(static_cast<std::uint8_t>(value >> shift));
    }

private:
    static void writeVariableLength(std::vector<std::uint8_t>& out, int value) {
        std::uint8_t groups[4];
        int n = 0;
        do {
            groups[n++] = static_cast<std::uint8_t>(value & 0x7F);
            value >>= 7;
        } while (value > 0);
        while (n > 1)
            out.push_back(groups[--n] | 0x80);
        out.push_back(groups[0]);
    }

    std::vector<Event> m_events;
};

// A key from its name, "C4" being middle C (60); "r" is a rest (-1).
int keyOf(const std::string& name) {
    if (name == "r")
        return -1;
    static const std::map<char, int> pitchClass{{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5},
                                                {'G', 7}, {'A', 9}, {'B', 11}};
    std::size_t pos = 1;
    int key = pitchClass.at(name.at(0));
    if (name.at(pos) == '#')
        ++key, ++pos;
    else if (name.at(pos) == 'b')
        --key, ++pos;
    return key + 12 * (std::stoi(name.substr(pos)) + 1);
}

// "C5/8" is an eighth note, "G5/4." a dotted quarter, "r/2" a half rest.
struct Step {
    int key;
    int length;
};

std::vector<Step> parseBar(const std::string& text) {
    std::vector<Step> steps;
    std::istringstream in(text);
    std::string token;
    int total = 0;
    while (in >> token) {
        const auto slash = token.find('/');
        const bool dotted = token.back() == '.';
        int length = Bar / std::stoi(token.substr(slash + 1));
        if (dotted)
            length += length / 2;
        steps.push_back({keyOf(token.substr(0, slash)), length});
        total += length;
    }
    if (total != Bar)
        throw std::runtime_error("bar \"" + text + "\" does not fill four beats");
    return steps;
}

// The melody, bar by bar; empty bars rest.
const std::vector<std::string> Melody{
    // intro
    "",
    "",
    // A
    "E5/8 G5/8 C6/4 B5/8 G5/8 E5/4",
    "A5/8 C6/8 E6/4 D6/8 C6/8 A5/4",
    "F5/8 A5/8 C6/8 A5/8 G5/8 F5/8 E5/8 F5/8",
    "G5/4. D5/8 G5/4 r/4",
    "E5/8 G5/8 C6/4 B5/8 G5/8 E5/4",
    "A5/8 C6/8 E6/4 G6/8 E6/8 C6/4",
    "F6/8 E6/8 D6/8 C6/8 B5/8 C6/8 D6/4",
    "C6/4 G5/8 E5/8 C5/4 r/4",
    // B
    "A5/4 A5/8 C6/8 r/8 A5/8 G5/8 F5/8",
    "G5/4 G5/8 B5/8 r/8 G5/8 F5/8 D5/8",
    "E5/8 G5/8 B5/8 G5/8 E6/4 D6/4",
    "C6/4. B5/8 A5/2",
    "A5/4 A5/8 C6/8 r/8 F6/8 E6/8 D6/8",
    "D6/4 D6/8 E6/8 r/8 D6/8 C6/8 B5/8",
    "C6/8 E6/8 G6/8 E6/8 F6/8 E6/8 D6/8 C6/8",
    "B5/8 C6/8 D6/8 G6/8 r/8 G6/8 F6/8 D6/8",
    // ending
    "A5/8 C6/8 F6/8 C6/8 B5/8 D6/8 G6/8 F6/8",
    "E6/4 r/4 r/2",
};

// One chord per bar, or two that share it half and half.
const std::vector<std::string> Chords{
    "C",   "G",                                      // intro
    "C",   "Am", "F",  "G",  "C", "Am", "F G",  "C", // A
    "F",   "G",  "Em", "Am", "F", "G",  "C Dm", "G", // B
    "F G", "C",                                      // ending
};

struct Chord {
    int root;                 // the bass's root key
    std::vector<int> voicing; // the stab's keys, close to middle C
};

const std::map<std::string, Chord> ChordTable{
    {"C", {36, {60, 64, 67}}}, {"Dm", {38, {57, 62, 65}}}, {"Em", {40, {59, 64, 67}}},
    {"F", {41, {57, 60, 65}}}, {"G", {43, {59, 62, 67}}},  {"Am", {45, {57, 60, 64}}},
};

std::vector<std::string> split(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

bool isLastBar(int bar) {
    return bar == Bars - 1;
}

void writeMelody(Track& track) {
    for (int bar = 0; bar < Bars; ++bar) {
        int tick = bar * Bar;
        const int velocity = bar >= 10 ? 104 : 98; // the answer a little brighter
        for (const Step& s : parseBar(Melody.at(bar).empty() ? "r/1" : Melody.at(bar))) {
            if (s.key >= 0)
                track.note(tick, s.length * 9 / 10, MelodyChannel, s.key, velocity);
            tick += s.length;
        }
    }
}

// Stabs on every "and", bass on the beats: root, fifth, octave, fifth (root, fifth per half bar).
void writeHarmony(Track& chords, Track& bass) {
    for (int bar = 0; bar < Bars; ++bar) {
        const int start = bar * Bar;
        if (isLastBar(bar)) {
            const Chord& home = ChordTable.at(Chords.at(bar));
            for (int key : home.voicing)
                chords.note(start, Division * 3 / 2, ChordChannel, key, 72);
            bass.note(start, Division * 3 / 2, BassChannel, home.root, 100);
            continue;
        }
        const auto names = split(Chords.at(bar));
        const int beatsEach = BeatsPerBar / static_cast<int>(names.size());
        for (int beat = 0; beat < BeatsPerBar; ++beat) {
            const Chord& c = ChordTable.at(names.at(beat / beatsEach));
            const int tick = start + beat * Division;
            for (int key : c.voicing)
                chords.note(tick + Division / 2, Division / 3, ChordChannel, key, 62);
            static const int pattern[] = {0, 7, 12, 7};
            const int step = beatsEach == 2 ? (beat % 2) * 7 : pattern[beat];
            bass.note(tick, Division * 3 / 4, BassChannel, c.root + step, beat % 2 ? 88 : 100);
        }
    }
}

constexpr int Kick = 36;
constexpr int Snare = 38;
constexpr int ClosedHat = 42;
constexpr int Crash = 49;

void writeDrums(Track& track) {
    auto hit = [&track](int tick, int key, int velocity) {
        track.note(tick, Division / 4, DrumChannel, key, velocity);
    };
    const int eighth = Division / 2;
    const int sixteenth = Division / 4;
    for (int bar = 0; bar < Bars; ++bar) {
        const int start = bar * Bar;
        if (bar == 2 || bar == 10 || bar == 18 || isLastBar(bar))
            hit(start, Crash, 96);
        if (isLastBar(bar)) {
            hit(start, Kick, 110);
            continue;
        }
        // A fill leads into each new part: the last two beats of the bar before it.
        const bool fill = bar == 1 || bar == 9 || bar == 17;
        for (int e = 0; e < (fill ? 4 : 8); ++e)
            hit(start + e * eighth, ClosedHat, e % 2 ? 48 : 66);
        hit(start, Kick, 108);
        hit(start + Division, Snare, 92);
        hit(start + 2 * Division, Kick, 100);
        if (fill) {
            for (int s = 0; s < 6; ++s)
                hit(start + 2 * Division + 2 * sixteenth + s * sixteenth, Snare, 70 + 6 * s);
        } else {
            hit(start + 2 * Division + eighth, Kick, 84);
            hit(start + 3 * Division, Snare, 92);
        }
    }
}

Track tempoTrack() {
    Track t;
    t.name("Piko");
    t.meta(0, 0x58, {4, 2, 24, 8}); // 4/4
    const int microsecondsPerBeat = (60'000'000 + BeatsPerMinute / 2) / BeatsPerMinute;
    t.meta(0, 0x51,
           {static_cast<std::uint8_t>(microsecondsPerBeat >> 16),
            static_cast<std::uint8_t>(microsecondsPerBeat >> 8),
            static_cast<std::uint8_t>(microsecondsPerBeat)});
    return t;
}

std::vector<std::uint8_t> song() {
    if (Melody.size() != Bars || Chords.size() != Bars)
        throw std::runtime_error("the melody and the chords must have a line for every bar");
    Track melody, chords, bass, drums;
    melody.name("Melody");
    melody.setUp(MelodyChannel, 80, 92, 64, 40);
    chords.name("Chords");
    chords.setUp(ChordChannel, 4, 84, 40, 30);
    bass.name("Bass");
    bass.setUp(BassChannel, 38, 100, 64, 8);
    drums.name("Drums");
    drums.setUp(DrumChannel, 0, 96, 72, 24);
    writeMelody(melody);
    writeHarmony(chords, bass);
    writeDrums(drums);

    const std::vector<Track> tracks{tempoTrack(), melody, chords, bass, drums};
    std::vector<std::uint8_t> out{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1};
    Track::writeBigEndian(out, tracks.size(), 2);
    Track::writeBigEndian(out, Division, 2);
    for (const Track& t : tracks) {
        const auto c = t.chunk();
        out.insert(out.end(), c.begin(), c.end());
    }
    return out;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make-tune OUTPUT.mid\n";
        return 2;
    }
    try {
        const auto bytes = song();
        std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out)
            throw std::runtime_error(std::string("cannot write ") + argv[1]);
    } catch (const std::exception& e) {
        std::cerr << "make-tune: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
