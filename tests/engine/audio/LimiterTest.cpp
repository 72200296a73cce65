// The limiter at the end of the mix: what it does to quiet and loud sound, fed in
// pieces as the game feeds it, and the mixer's output with it in place.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/Limiter.h"
#include "engine/audio/MixMeasure.h"
#include "engine/audio/SoundFile.h"
#include "engine/audio/Voice.h"

namespace {

using audiotest::peak;
using audiotest::sine;
using engine::Limiter;

constexpr int rate = 44100;

std::vector<float> limited(std::vector<float> samples, size_t piece = 0) {
    Limiter limiter(rate, 1);
    if (piece == 0) piece = samples.size();
    for (size_t at = 0; at < samples.size(); at += piece) {
        const size_t count = std::min(piece, samples.size() - at);
        limiter.process(std::span<float>(samples).subspan(at, count));
    }
    return samples;
}

std::vector<float> silence(double seconds) { return std::vector<float>(size_t(seconds * rate)); }

std::vector<float> joined(std::initializer_list<std::vector<float>> parts) {
    std::vector<float> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

std::span<const float> between(const std::vector<float>& samples, double from, double to) {
    return std::span<const float>(samples).subspan(size_t(from * rate), size_t((to - from) * rate));
}

TEST(Limiter, SoundUnderTheCeilingOnlyComesOutLater) {
    const auto tone = sine(440.0, 0.5, rate, 0.8f);
    const auto out = limited(tone);
    const int latency = Limiter(rate, 1).latencyFrames();
    ASSERT_GT(latency, 0);
    for (size_t i = size_t(latency); i < tone.size(); ++i)
        ASSERT_EQ(out[i], tone[i - size_t(latency)]) << "at " << i;
}

TEST(Limiter, LoudSoundStaysUnderTheCeilingWithoutBeingSquashed) {
    struct Case {
        const char* name;
        std::vector<float> input;
        double loudFrom, loudTo;  // seconds in which the input goes over the ceiling
    };
    // Loud parts come after a quiet tone at 0.3, which they must leave alone.
    const Case cases[] = {
        {"a steady tone at twice full scale", sine(200.0, 1.0, rate, 2.0f), 0.0, 1.0},
        {"an explosion", joined({sine(440.0, 0.3, rate, 0.3f), sine(60.0, 0.4, rate, 3.0f)}), 0.3,
         0.7},
        {"a short crack",
         joined({sine(440.0, 0.2, rate, 0.3f), sine(3000.0, 0.004, rate, 1.5f), silence(0.3)}), 0.2,
         0.204},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto out = limited(c.input);
        EXPECT_LE(peak(out), Limiter::kCeiling * 1.0001f);
        // Held at the ceiling, not far under it, once the gain has settled.
        if (c.loudTo - c.loudFrom > 0.1) {
            EXPECT_GT(peak(between(out, c.loudFrom + 0.05, c.loudTo)), Limiter::kCeiling * 0.97f);
        }
        // The gain comes down just ahead of the loud part, not long before it.
        if (c.loudFrom > 0.0) {
            EXPECT_NEAR(peak(between(out, 0.0, c.loudFrom - 0.005)), 0.3f, 0.001f);
        }
    }
}

TEST(Limiter, TheGainComesBackAfterALoudSound) {
    const auto input = joined({sine(100.0, 0.3, rate, 4.0f), sine(440.0, 1.0, rate, 0.5f)});
    const auto out = limited(input);
    // Released within half a second: the quiet tone is heard at its own level.
    EXPECT_NEAR(peak(between(out, 0.9, 1.3)), 0.5f, 0.005f);
    EXPECT_LT(peak(between(out, 0.305, 0.32)), 0.5f * 0.5f) << "but not at once: no pumping click";
}

TEST(Limiter, PiecesOfAnySizeComeOutAsOneRun) {
    const auto input = joined(
        {sine(300.0, 0.2, rate, 0.4f), sine(80.0, 0.3, rate, 2.5f), sine(500.0, 0.3, rate, 0.6f)});
    const auto whole = limited(input);
    for (size_t piece : {1u, 7u, 65u, 882u}) {
        SCOPED_TRACE(piece);
        EXPECT_EQ(limited(input, piece), whole);
    }
}

TEST(Limiter, ABrokenSampleIsPlayedAsSilenceAndDoesNotStick) {
    auto input = sine(300.0, 0.5, rate, 0.5f);
    input[1000] = std::numeric_limits<float>::quiet_NaN();
    const auto out = limited(input);
    for (float sample : out) ASSERT_FALSE(std::isnan(sample));
    EXPECT_NEAR(peak(between(out, 0.2, 0.5)), 0.5f, 0.001f);
}

TEST(Limiter, TheMixOfLoudSoundsTogetherNeverReachesFullScale) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("limited-" + std::to_string(::getpid()) + ".wav");
    float mixedPeak = 0.0f;
    {
        engine::AudioSettings settings;
        settings.mode = engine::AudioMode::Loopback;
        engine::AudioSystem audio(settings);
        ASSERT_EQ(audio.mode(), engine::AudioMode::Loopback);
        ASSERT_TRUE(audio.startCapture(path));
        // Three sounds in step at 0.9 each: 2.7 times full scale before the limiter.
        const auto clip = audio.makeClip("loud", sine(150.0, 0.5, 22050, 0.9f), 22050);
        engine::Voice first(&audio), second(&audio), third(&audio);
        for (engine::Voice* voice : {&first, &second, &third}) voice->playOneShot(clip);
        for (int frame = 0; frame < 30; ++frame) {
            audio.renderSeconds(1.0f / 50.0f);
            mixedPeak = std::max(mixedPeak, peak(audio.lastMix().samples));
        }
        ASSERT_TRUE(audio.writeCapture());
    }
    const engine::SoundData file = engine::readSoundFile(path);
    std::filesystem::remove(path);
    ASSERT_EQ(file.error, "");
    EXPECT_GT(mixedPeak, Limiter::kCeiling * 0.97f) << "loud";
    EXPECT_LE(mixedPeak, Limiter::kCeiling * 1.0001f);
    EXPECT_LE(peak(file.samples), Limiter::kCeiling + 1.0f / 32768.0f);
}

}  // namespace
