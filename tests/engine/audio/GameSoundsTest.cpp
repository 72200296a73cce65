// The game's sound set in assets/audio: every sound the game asks for exists,
// decodes, loops without a click where it loops, and the set stays small.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/MixMeasure.h"
#include "engine/audio/SoundFile.h"
#include "engine/audio/Voice.h"

namespace {

namespace fs = std::filesystem;

// Built from the source directory set at compile time, so the tests do not depend on the working
// directory.
const fs::path soundFolder = fs::path(SIDESTUNT_SOURCE_DIR) / "assets" / "audio";

// Played from looping sources: music, ambience, engine loops, and the fanfare.
const char* const loops[] = {"BG_MUSIC",   "PortAreaMusic", "GameWin",      "Railway",
                             "FireLoop",   "CarIdle",       "CarRun",       "CarRunOnMetal",
                             "EngineNote", "MenuMusic",     "NitrousPickup"};
// Together with the loops this makes 21 names, and the folder must hold exactly as many files. A
// new sound therefore needs an entry in one of the two lists, which also decides whether its joint
// or its ends are checked.
const char* const oneShots[] = {"CoinPickup",   "Click",       "Claps",       "carHit",
                                "carHitMedium", "carHitFinal", "BombExplode", "CrateBreak",
                                "CheckPoint",   "MagnetPickup"};

// A failed read is reported in the result's error text, so callers check that before they touch
// the samples.
engine::SoundData load(const std::string& name) {
    return engine::readSoundFile(soundFolder / (name + ".wav"));
}

float rms(std::span<const float> samples) {
    double sum = 0.0;
    for (float sample : samples) sum += double(sample) * double(sample);
    // An empty span counts as silence, which avoids dividing zero by zero.
    return samples.empty() ? 0.0f : float(std::sqrt(sum / double(samples.size())));
}

// A click is a step, or a sudden bend, that the wave makes nowhere else. `order`
// 1 measures steps between samples, 2 the change of slope; the result is what
// all but a thousandth of the sound stays under.
float typicalLargest(const std::vector<float>& samples, int order) {
    std::vector<float> sizes;
    // Starts at 2 because the change of slope reaches back two samples. The sound must have at
    // least three samples, or there is nothing to pick from below.
    for (size_t i = 2; i < samples.size(); ++i) {
        const float step = samples[i] - samples[i - 1];
        sizes.push_back(std::fabs(order == 1 ? step : step - (samples[i - 1] - samples[i - 2])));
    }
    std::sort(sizes.begin(), sizes.end());
    // Taking the value near the top instead of the maximum keeps a few stray jumps from raising
    // the limit. With 22048 sizes the index is 22025, which leaves 22 entries above it.
    return sizes[sizes.size() * 999 / 1000];
}

TEST(GameSounds, EveryFileDecodesAsAPlayableClip) {
    engine::AudioSettings settings;
    settings.mode = engine::AudioMode::Loopback;
    settings.clipFolder = soundFolder;
    engine::AudioSystem audio(settings);
    int files = 0;
    for (const auto& entry : fs::directory_iterator(soundFolder)) {
        SCOPED_TRACE(entry.path().filename().string());
        ASSERT_EQ(entry.path().extension(), ".wav") << "only clips belong in the folder";
        const engine::SoundData sound = engine::readSoundFile(entry.path());
        ASSERT_EQ(sound.error, "");
        EXPECT_EQ(sound.channels, 1);
        EXPECT_GT(audiotest::peak(sound.samples), 0.2f) << "audible";
        // Looks the sound up by its bare name, as the game does, so the cache's own path is tested
        // besides the decoder.
        EXPECT_FALSE(audio.clip(entry.path().stem().string())->empty());
        ++files;
    }
    EXPECT_EQ(size_t(files), std::size(loops) + std::size(oneShots)) << "a sound without a user";
}

TEST(GameSounds, TheWholeSetIsUnderThreeMegabytes) {
    uintmax_t bytes = 0;
    for (const auto& entry : fs::directory_iterator(soundFolder)) bytes += entry.file_size();
    EXPECT_LT(bytes, 3u * 1024u * 1024u);
}

TEST(GameSounds, LoopsJoinWithoutAClick) {
    for (const char* name : loops) {
        SCOPED_TRACE(name);
        const engine::SoundData sound = load(name);
        ASSERT_EQ(sound.error, "");
        const auto& s = sound.samples;
        const size_t n = s.size();
        // Across the joint the wave goes from s[n-2], s[n-1] on to s[0], s[1].
        const float step = std::fabs(s[0] - s[n - 1]);
        // A straight line through the joint has no bend: for 0.2, 0.3 | 0.4, 0.5 the step is 0.1
        // and both bends are 0. A jump to 0.6 instead of 0.4 would give a step of 0.3 and a bend
        // of 0.2.
        const float bend = std::fabs((s[0] - s[n - 1]) - (s[n - 1] - s[n - 2]));
        const float bendAfter = std::fabs((s[1] - s[0]) - (s[0] - s[n - 1]));
        // The floor of 1/256 keeps a very smooth or quiet loop from failing over a tiny step,
        // since its own typical steps may be smaller still.
        EXPECT_LE(step, std::max(1.0f / 256.0f, typicalLargest(s, 1)));
        EXPECT_LE(std::max(bend, bendAfter), std::max(1.0f / 256.0f, typicalLargest(s, 2)));
    }
}

TEST(GameSounds, OneShotsStartAndEndInSilence) {
    for (const char* name : oneShots) {
        SCOPED_TRACE(name);
        const engine::SoundData sound = load(name);
        ASSERT_EQ(sound.error, "");
        // A one-shot is played out of silence and back into it, so a first or last sample far from
        // zero would itself be a step.
        EXPECT_LT(std::fabs(sound.samples.front()), 0.01f);
        EXPECT_LT(std::fabs(sound.samples.back()), 0.01f);
        EXPECT_LT(sound.seconds(), 4.0f) << "a one-shot is short";
    }
}

TEST(GameSounds, AOneShotMixesWithItsOwnEnergy) {
    engine::AudioSettings settings;
    settings.mode = engine::AudioMode::Loopback;
    settings.clipFolder = soundFolder;
    for (const char* name : {"CoinPickup", "carHitFinal", "BombExplode"}) {
        SCOPED_TRACE(name);
        // A new system for each sound, so no tail of the last one adds to the energy.
        engine::AudioSystem audio(settings);
        const engine::SoundData file = load(name);
        engine::Voice voice(&audio);
        voice.playOneShot(audio.clip(name), 1.0f);
        // The extra half second lets the end of the sound through, since the limiter delays the
        // mix. The whole render is then in lastMix().
        audio.renderSeconds(file.seconds() + 0.5f);
        const auto mix = audio.lastMix();
        // Energy is divided by the sample rate, so a clip and a mix at twice its rate compare
        // equal: twice as many samples, twice the sum, twice the divisor.
        const double expected = audiotest::energy(file.samples, file.sampleRate);
        EXPECT_NEAR(audiotest::energy(mix.samples, mix.sampleRate), expected, 0.1 * expected);
    }
}

TEST(GameSounds, LoopsRunOnWithoutEnding) {
    engine::AudioSettings settings;
    settings.mode = engine::AudioMode::Loopback;
    settings.clipFolder = soundFolder;
    engine::AudioSystem audio(settings);
    engine::Voice voice(&audio);
    voice.setClip(audio.clip("CarIdle"));
    voice.setLoop(true);
    voice.play();
    // Three times round the two-second loop: the level never drops out.
    for (int tenth = 0; tenth < 60; ++tenth) {
        audio.renderSeconds(0.1f);
        ASSERT_GT(rms(audio.lastMix().samples), 0.05f) << "at " << tenth / 10.0 << " s";
    }
}

}  // namespace
