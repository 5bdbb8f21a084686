// A player's tunes rendered both ways: through the complete set loaded whole, and through the
// same set cut to what the tune plays at its open, as the game plays it. Prints, a line a file,
// the whole set's level and the level of the difference between the two renderings, in dB (of
// full scale, and against the whole set's own level).
//
//   bench_tune_cut SOUNDFONT SECONDS TUNE.mid...
#include "sound/tune/FluidTune.h"

#include <cmath>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

namespace {

double rms(const std::vector<float>& samples) {
    double sum = 0;
    for (const float s : samples)
        sum += static_cast<double>(s) * s;
    return samples.empty() ? 0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

std::vector<float> rendered(const std::string& tune, const SoundfontChoice& soundfont, int frames,
                            bool& cut) {
    FluidTune device(tune, {.soundfont = soundfont, .output = AudioOutput::None});
    cut = device.playsACut();
    device.play();
    return device.render(frames);
}

std::string decibels(double level) {
    if (level == 0)
        return "-inf";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", 20 * std::log10(level));
    return text;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s SOUNDFONT SECONDS TUNE.mid...\n", argv[0]);
        return 2;
    }
    const std::string complete = argv[1];
    const int frames = static_cast<int>(std::stod(argv[2]) * FluidTune::kSampleRate);
    // With no soundfont of its own to hold the tune's presets, the choice takes the complete set
    // and cuts it, as the game does for a player's tune.
    const SoundfontChoice asTheGamePlays = SoundfontChoice::ownOrComplete("", complete);
    std::printf("%-40s %10s %12s %14s %s\n", "tune", "whole dBFS", "diff dBFS", "diff vs whole",
                "samples");
    int status = 0;
    for (int i = 3; i < argc; ++i) {
        const std::string tune = argv[i];
        try {
            bool wholeCut = false, cut = false;
            const std::vector<float> whole = rendered(tune, complete, frames, wholeCut);
            const std::vector<float> ofCut = rendered(tune, asTheGamePlays, frames, cut);
            std::vector<float> difference(whole.size());
            std::size_t differing = 0;
            for (std::size_t s = 0; s < whole.size(); ++s) {
                difference[s] = ofCut[s] - whole[s];
                differing += difference[s] != 0;
            }
            const double level = rms(whole);
            const double off = rms(difference);
            const std::string name = tune.substr(tune.find_last_of('/') + 1);
            std::printf("%-40s %10s %12s %14s %s%s\n", name.c_str(), decibels(level).c_str(),
                        decibels(off).c_str(), level > 0 ? decibels(off / level).c_str() : "-",
                        differing ? (std::to_string(differing) + " differ").c_str() : "identical",
                        cut && !wholeCut ? "" : " (not cut)");
        } catch (const std::exception& e) {
            std::printf("%-40s could not be played: %s\n", tune.c_str(), e.what());
            status = 1;
        }
    }
    return status;
}
