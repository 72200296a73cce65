#pragma once
// Measurements the audio tests make on mixed or decoded samples.

#include <cmath>
#include <cstddef>
#include <numbers>
#include <span>
#include <vector>

namespace audiotest {

// Sum of squares divided by the rate: energy per channel in (full scale)² · seconds,
// comparable between a clip and a mix made at another rate.
inline double energy(std::span<const float> samples, int sampleRate) {
    double sum = 0.0;
    for (float sample : samples) sum += double(sample) * double(sample);
    return sum / double(sampleRate);
}

inline float peak(std::span<const float> samples) {
    float highest = 0.0f;
    for (float sample : samples) highest = std::max(highest, std::fabs(sample));
    return highest;
}

// Frequency in Hz from upward zero crossings, for a clean periodic signal.
inline double zeroCrossingHz(std::span<const float> samples, int sampleRate) {
    int crossings = 0;
    for (size_t i = 1; i < samples.size(); ++i) {
        if (samples[i - 1] < 0.0f && samples[i] >= 0.0f) ++crossings;
    }
    return double(crossings) * double(sampleRate) / double(samples.size());
}

// A sine of `hz` at `amplitude`, `seconds` long.
inline std::vector<float> sine(double hz, double seconds, int sampleRate, float amplitude) {
    std::vector<float> samples(size_t(seconds * sampleRate));
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] =
            amplitude * float(std::sin(2.0 * std::numbers::pi * hz * double(i) / sampleRate));
    }
    return samples;
}

}  // namespace audiotest
