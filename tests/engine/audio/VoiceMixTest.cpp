// Voices played through the loopback mixer: what they mix is checked sample by sample.

#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/MixMeasure.h"
#include "engine/audio/Voice.h"

namespace {

using audiotest::energy;
using audiotest::peak;
using audiotest::sine;

// Renders voices through a loopback AudioSystem and measures the samples that come out, so each
// result rests on numbers rather than on a sound device. A test makes a clip from generated
// samples, hands it to a Voice, asks the system to render a stretch of time and then looks at the
// energy, peak, frequency or last sample of the mix. Rendering moves the clips forward, so the
// order and length of the render calls decide which part of a clip is measured.
constexpr int clipRate = 22050;

engine::AudioSettings loopback() {
    engine::AudioSettings settings;
    settings.mode = engine::AudioMode::Loopback;
    // The full-pool test counts on this number: three loops and a one-shot fill it.
    settings.voiceCount = 4;
    return settings;
}

class VoiceMix : public ::testing::Test {
protected:
    // A system may come up in another mode than the one asked for; a fatal failure here keeps the
    // test body from running on it.
    void SetUp() override { ASSERT_EQ(audio.mode(), engine::AudioMode::Loopback); }

    // Each call carries on where the last one ended and returns just its own stretch, so a test
    // can render a short piece, ignore it and measure what follows.
    std::span<const float> render(float seconds) {
        audio.renderSeconds(seconds);
        return audio.lastMix().samples;
    }

    // GoogleTest builds a new fixture for each test, so volumes and occupied voices do not carry
    // over.
    engine::AudioSystem audio{loopback()};
};

TEST_F(VoiceMix, OneShotMixesWithTheClipsEnergy) {
    const auto tone = sine(300.0, 0.5, clipRate, 0.5f);
    const auto clip = audio.makeClip("tone", tone, clipRate);
    engine::Voice voice(&audio);

    voice.playOneShot(clip, 1.0f);
    const auto mix = render(1.0f);

    const double played = energy(mix, audio.lastMix().sampleRate);
    // Each energy is taken with its own sample rate, because the mix need not run at the clip's
    // rate.
    EXPECT_NEAR(played, energy(tone, clipRate), 0.05 * energy(tone, clipRate));
    EXPECT_FALSE(voice.isSounding()) << "a half-second one-shot is over after a second";
}

TEST_F(VoiceMix, PitchScalesTheFrequency) {
    struct Case {
        float pitch;
        double expectedHz;
    };
    for (const Case& c : {Case{1.0f, 440.0}, Case{1.1f, 484.0}, Case{0.5f, 220.0}}) {
        SCOPED_TRACE(c.pitch);
        // A system of its own for each pitch keeps the loop of the previous case out of the
        // measured mix.
        engine::AudioSystem system(loopback());
        // A whole number of cycles, so the loop joins without a step.
        const auto clip = system.makeClip("a440", sine(440.0, 1.0, clipRate, 0.5f), clipRate);
        engine::Voice voice(&system);
        voice.setClip(clip);
        voice.setLoop(true);
        voice.setPitch(c.pitch);
        voice.play();
        system.renderSeconds(2.0f);
        const auto mix = system.lastMix();
        EXPECT_NEAR(audiotest::zeroCrossingHz(mix.samples, mix.sampleRate), c.expectedHz, 2.0);
        EXPECT_TRUE(voice.isPlaying()) << "a loop keeps playing";
    }
}

TEST_F(VoiceMix, StopAndZeroVolumesSilence) {
    const auto clip = audio.makeClip("hum", sine(200.0, 1.0, clipRate, 0.5f), clipRate);
    struct Case {
        const char* what;
        void (*silence)(engine::AudioSystem&, engine::Voice&);
    };
    const Case cases[] = {
        {"stop", [](engine::AudioSystem&, engine::Voice& v) { v.stop(); }},
        {"voice volume 0", [](engine::AudioSystem&, engine::Voice& v) { v.setVolume(0.0f); }},
        {"global volume 0", [](engine::AudioSystem& a, engine::Voice&) { a.setVolume(0.0f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        audio.setVolume(1.0f);
        engine::Voice voice(&audio);
        voice.setClip(clip);
        voice.setLoop(true);
        voice.play();
        // A loop and a one-shot sound together, so each way of silencing has to reach both.
        voice.playOneShot(clip, 1.0f);
        ASSERT_GT(peak(render(0.2f)), 0.3f) << "audible before";

        c.silence(audio, voice);
        render(0.05f);  // the mixer fades a stopped sound over a few samples
        EXPECT_EQ(peak(render(0.2f)), 0.0f);
        // After a volume case the loop is silent but still playing, so it is ended here.
        voice.stop();
    }
}

TEST_F(VoiceMix, VolumesMultiply) {
    const auto tone = sine(250.0, 1.0, clipRate, 0.8f);
    const auto clip = audio.makeClip("tone", tone, clipRate);
    engine::Voice voice(&audio);
    voice.setVolume(0.5f);
    audio.setVolume(0.5f);
    voice.playOneShot(clip, 0.5f);
    render(0.1f);
    // The three volumes give 0.5 * 0.5 * 0.5 = 0.125, so a tone of amplitude 0.8 peaks near 0.1.
    EXPECT_NEAR(peak(render(0.5f)), 0.8f * 0.125f, 0.01f);

    // A voice's volume reaches its one-shots that are still sounding.
    voice.setVolume(1.0f);
    render(0.05f);
    EXPECT_NEAR(peak(render(0.2f)), 0.8f * 0.25f, 0.01f);
}

TEST_F(VoiceMix, PlayRestartsFromTheBeginning) {
    // A rising ramp: its level tells how far into the clip the mix is.
    std::vector<float> ramp(clipRate);
    // The clip lasts one second, so a sample's value equals its time: 0.8 s in, the level is about
    // 0.8.
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = float(i) / float(ramp.size());
    engine::Voice voice(&audio);
    voice.setClip(audio.makeClip("ramp", ramp, clipRate));
    voice.play();
    EXPECT_GT(render(0.8f).back(), 0.75f);

    voice.play();
    // Had the second play() carried on, the level would be near 0.9 here; a restart gives about
    // 0.1.
    EXPECT_LT(render(0.1f).back(), 0.15f);
    EXPECT_TRUE(voice.isPlaying());
    render(1.0f);
    EXPECT_FALSE(voice.isPlaying());
}

TEST_F(VoiceMix, AFullPoolGivesWayOnlyWithOneShots) {
    const auto clip = audio.makeClip("hum", sine(100.0, 1.0, clipRate, 0.1f), clipRate);
    std::vector<std::unique_ptr<engine::Voice>> loops;
    for (int i = 0; i < 3; ++i) {
        loops.push_back(std::make_unique<engine::Voice>(&audio));
        loops.back()->setClip(clip);
        loops.back()->setLoop(true);
        loops.back()->play();
    }
    engine::Voice shots(&audio);
    shots.playOneShot(clip, 1.0f);
    render(0.1f);
    ASSERT_TRUE(shots.isSounding());

    // The fifth sound takes the only one-shot's place, never a loop's.
    engine::Voice music(&audio);
    music.setClip(clip);
    music.setLoop(true);
    music.play();
    render(0.1f);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_FALSE(shots.isSounding());
    for (const auto& loop : loops) EXPECT_TRUE(loop->isPlaying());

    // With every slot looping, a new sound is refused rather than cutting music.
    engine::Voice late(&audio);
    late.setClip(clip);
    late.play();
    EXPECT_FALSE(late.isPlaying());
    EXPECT_TRUE(music.isPlaying());
}

TEST(VoiceWithoutAudio, IsInert) {
    engine::Voice voice;
    voice.setClip(nullptr);
    voice.play();
    voice.playOneShot(nullptr, 1.0f);
    EXPECT_FALSE(voice.isPlaying());

    auto system = std::make_unique<engine::AudioSystem>(loopback());
    engine::Voice survivor(system.get());
    survivor.setClip(system->makeClip("tone", sine(300.0, 1.0, clipRate, 0.5f), clipRate));
    survivor.play();
    system.reset();  // the audio goes first, as at a shutdown
    EXPECT_FALSE(survivor.attached());
    // A voice whose system is gone stays usable, and play() does nothing.
    survivor.play();
    EXPECT_FALSE(survivor.isPlaying());
}

}  // namespace
