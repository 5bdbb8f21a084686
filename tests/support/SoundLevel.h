#pragma once
// The level of rendered sound, for the tests that listen to the tune.
#include <cmath>
#include <vector>

// The root mean square of the samples, 0 to 1 for sound within full scale.
inline double rms(const std::vector<float>& samples) {
    double sum = 0;
    for (const float s : samples)
        sum += double(s) * s;
    return std::sqrt(sum / static_cast<double>(samples.size()));
}
