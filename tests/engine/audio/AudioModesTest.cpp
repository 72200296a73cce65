// The three ways sound runs (device, memory mixer, silent) and what the memory
// mixer offers headless runs: exact frame counts, repeatable mixes, capture files.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/MixMeasure.h"
#include "engine/audio/SoundFile.h"
#include "engine/audio/Voice.h"

namespace {

namespace fs = std::filesystem;
constexpr int clipRate = 22050;

engine::AudioSettings settingsFor(engine::AudioMode mode) {
    engine::AudioSettings settings;
    settings.mode = mode;
    return settings;
}

TEST(AudioModes, FramesOfAThirtiethAddUpToWholeSeconds) {
    engine::AudioSystem audio(settingsFor(engine::AudioMode::Loopback));
    size_t frames = 0;
    for (int frame = 0; frame < 90; ++frame) {
        audio.renderSeconds(1.0f / 30.0f);
        // Samples are interleaved, one per channel, so dividing by the channel count gives frames.
        frames += audio.lastMix().samples.size() / size_t(audio.lastMix().channels);
    }
    // Each call owes 44100 / 30 = 1470 frames, and 90 · 1470 = 132300. A thirtieth is not exact in
    // float, so a call that lost or gained a frame by rounding would break this equality.
    EXPECT_EQ(frames, size_t(3 * 44100));
    EXPECT_NEAR(audio.renderedSeconds(), 3.0, 1e-5);
}

TEST(AudioModes, TheSamePlayMixesTheSameSamples) {
    auto run = [] {
        // Everything is built anew inside the lambda, so the second run can share no state with
        // the first. The voice comes after the system it points to and is therefore destroyed
        // before it.
        engine::AudioSystem audio(settingsFor(engine::AudioMode::Loopback));
        engine::Voice voice(&audio);
        voice.setClip(
            audio.makeClip("tone", audiotest::sine(330.0, 0.7, clipRate, 0.5f), clipRate));
        // An odd pitch forces resampling between source samples, where a mix that was not
        // repeatable would be most likely to differ.
        voice.setPitch(1.07f);
        std::vector<float> all;
        for (int frame = 0; frame < 30; ++frame) {
            if (frame == 3) voice.play();
            // Overlaps the clip, which started at 0.1 s and lasts 0.7 / 1.07, about 0.65 s, so
            // both sounds are in the mix at 0.4 s.
            if (frame == 12) voice.playOneShot(voice.clip(), 0.3f);
            audio.renderSeconds(1.0f / 30.0f);
            const auto mix = audio.lastMix().samples;
            all.insert(all.end(), mix.begin(), mix.end());
        }
        return all;
    };
    const auto first = run();
    // Two silent runs would be equal too, so the mix must first be shown to hold sound.
    EXPECT_GT(audiotest::peak(first), 0.3f);
    EXPECT_EQ(first, run());
}

TEST(AudioModes, CaptureHoldsEverythingMixed) {
    // The process id keeps tests running in parallel from writing the same file.
    const fs::path path =
        fs::temp_directory_path() / ("capture-" + std::to_string(::getpid()) + ".wav");
    std::vector<float> mixed;
    {
        engine::AudioSystem audio(settingsFor(engine::AudioMode::Loopback));
        ASSERT_TRUE(audio.startCapture(path));
        engine::Voice voice(&audio);
        voice.setClip(
            audio.makeClip("tone", audiotest::sine(400.0, 1.0, clipRate, 0.5f), clipRate));
        voice.play();
        for (int frame = 0; frame < 20; ++frame) {
            audio.renderSeconds(1.0f / 30.0f);
            const auto mix = audio.lastMix().samples;
            // lastMix covers just the latest call, so each block is appended here to build what
            // the file should contain.
            mixed.insert(mixed.end(), mix.begin(), mix.end());
        }
        EXPECT_TRUE(audio.writeCapture());
        // Writing ends the capture, so a second call has nothing to write and says so.
        EXPECT_FALSE(audio.writeCapture()) << "nothing left to write";
    }
    const engine::SoundData file = engine::readSoundFile(path);
    fs::remove(path);
    ASSERT_EQ(file.error, "");
    EXPECT_EQ(file.sampleRate, 44100);
    ASSERT_EQ(file.samples.size(), mixed.size());
    // An odd step visits both even and odd positions, and so both channels if the mix is stereo,
    // without checking every sample. The tolerance leaves room for rounding in the file.
    for (size_t i = 0; i < mixed.size(); i += 97) {
        ASSERT_NEAR(file.samples[i], mixed[i], 1.0f / 16000.0f) << "sample " << i;
    }
}

TEST(AudioModes, ACaptureStopsAtItsLengthHoweverLongTheMixGoesOn) {
    const fs::path path =
        fs::temp_directory_path() / ("capped-" + std::to_string(::getpid()) + ".wav");
    {
        engine::AudioSystem audio(settingsFor(engine::AudioMode::Loopback));
        // The second argument is the capture's greatest length in seconds.
        ASSERT_TRUE(audio.startCapture(path, 0.5));
        engine::Voice voice(&audio);
        voice.setClip(
            audio.makeClip("tone", audiotest::sine(400.0, 1.0, clipRate, 0.5f), clipRate));
        // The tone lasts one second and the run 1.5, so without looping the last block would be
        // silent and the peak check below would fail.
        voice.setLoop(true);
        voice.play();
        // Past the length in frames of a thirtieth that do not fall on it.
        for (int frame = 0; frame < 45; ++frame) audio.renderSeconds(1.0f / 30.0f);
        EXPECT_GT(audiotest::peak(audio.lastMix().samples), 0.3f) << "the mix itself goes on";
    }
    // writeCapture was not called here: the file has to be complete once the AudioSystem has gone
    // out of scope.
    const engine::SoundData file = engine::readSoundFile(path);
    fs::remove(path);
    ASSERT_EQ(file.error, "");
    // Of the 1.5 s mixed, exactly the first 0.5 s is kept, 22050 frames.
    EXPECT_EQ(file.frames(), size_t(44100 / 2));
    EXPECT_GT(audiotest::peak(file.samples), 0.3f);
}

TEST(AudioModes, CaptureRefusesWhatItCannotDo) {
    engine::AudioSystem silent(settingsFor(engine::AudioMode::Silent));
    // Silent mode mixes no samples, so there is nothing to capture and the request is refused at
    // once.
    EXPECT_FALSE(silent.startCapture(fs::temp_directory_path() / "never.wav"));
    engine::AudioSystem loopback(settingsFor(engine::AudioMode::Loopback));
    // A path that cannot be written is reported when the capture starts, not after a long run.
    // Nothing was started, so writeCapture has nothing to write either.
    EXPECT_FALSE(loopback.startCapture("/nonexistent-folder/capture.wav"));
    EXPECT_FALSE(loopback.writeCapture());
}

TEST(AudioModes, SilentSoundsKeepTheirTiming) {
    engine::AudioSystem audio(settingsFor(engine::AudioMode::Silent));
    ASSERT_EQ(audio.mode(), engine::AudioMode::Silent);
    const auto clip = audio.makeClip("tone", audiotest::sine(300.0, 1.0, clipRate, 0.5f), clipRate);
    EXPECT_NEAR(clip->seconds(), 1.0f, 1e-4f);
    engine::Voice once(&audio);
    once.setClip(clip);
    once.setPitch(2.0f);
    once.play();
    engine::Voice looping(&audio);
    looping.setClip(clip);
    looping.setLoop(true);
    looping.play();

    // At double speed the one-second clip ends at 0.5 s. The checks at 0.4 s and 0.6 s stand on
    // either side of that, while the looping voice goes on until it is stopped.
    audio.renderSeconds(0.4f);
    EXPECT_TRUE(once.isPlaying());
    audio.renderSeconds(0.2f);
    EXPECT_FALSE(once.isPlaying()) << "a second of sound at double speed lasts half a second";
    EXPECT_TRUE(looping.isPlaying());
    // Time passes for the voices although no samples are made.
    EXPECT_TRUE(audio.lastMix().samples.empty());
    looping.stop();
    EXPECT_FALSE(looping.isPlaying());
}

TEST(AudioModes, TheNullOutputDeviceRunsInRealTime) {
    // The test machines' OpenAL output is the null driver: a device, but no card.
    engine::AudioSystem audio(settingsFor(engine::AudioMode::Device));
    // The rest only means something on a real output device, so the test ends here if another mode
    // was chosen.
    ASSERT_EQ(audio.mode(), engine::AudioMode::Device);
    engine::Voice voice(&audio);
    voice.setClip(audio.makeClip("tone", audiotest::sine(300.0, 1.0, clipRate, 0.5f), clipRate));
    voice.setLoop(true);
    voice.play();
    audio.setVolume(0.25f);
    EXPECT_FLOAT_EQ(audio.volume(), 0.25f);
    audio.renderSeconds(0.1f);
    EXPECT_TRUE(voice.isPlaying());
    // In this mode the sound goes to the device, and renderSeconds leaves no mix to read.
    EXPECT_TRUE(audio.lastMix().samples.empty());
}

TEST(AudioModes, VolumeIsClampedToTheUnitRange) {
    engine::AudioSystem audio(settingsFor(engine::AudioMode::Loopback));
    struct Case {
        float asked;
        float kept;
    };
    // NaN needs a case of its own: its comparisons are all false, so std::clamp would hand it back
    // unchanged. It has to become 0, which is silence.
    for (const Case& c :
         {Case{-1.0f, 0.0f}, Case{0.4f, 0.4f}, Case{7.0f, 1.0f}, Case{std::nanf(""), 0.0f}}) {
        audio.setVolume(c.asked);
        EXPECT_EQ(audio.volume(), c.kept) << c.asked;
    }
}

}  // namespace
