// Audio sources on scene objects, driven through the world's frame loop with the
// memory mixer: what the game's behaviours do to them is what the mix holds.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/audio/MixMeasure.h"
#include "engine/audio/WorldAudio.h"
#include "engine/core/World.h"
#include "engine/scene/ObjectBuilder.h"

namespace {

// Scene sources are checked by ear, as it were: a test sets up an AudioSource, runs the world a
// frame at a time and measures the samples the memory mixer produced. WorldAudio joins the world
// to the audio system, so running a frame also renders that frame's sound. The fixture registers
// the clip "tone" before a test body runs, and a source finds it by name. The later tests drop the
// fixture, to cover a world that has no audio for part of its life and the type registration that
// scene files depend on.
constexpr int clipRate = 22050;
constexpr float frame = 1.0f / 30.0f;

struct AudioRegistry : engine::TypeRegistry {
    AudioRegistry() { engine::registerAudioTypes(*this); }
};

// Loopback mixes into memory, which leaves samples in lastMix() to measure; silent play would
// leave it empty.
engine::AudioSettings loopback() {
    engine::AudioSettings settings;
    settings.mode = engine::AudioMode::Loopback;
    return settings;
}

class AudioSourceInWorld : public ::testing::Test {
protected:
    // Runs after the members below are built, so a source created in a test can name the clip
    // straight away. Its peak of 0.5 is why the tests take anything above 0.4 as sounding.
    AudioSourceInWorld() {
        audio.makeClip("tone", audiotest::sine(440.0, 1.0, clipRate, 0.5f), clipRate);
    }

    // Builds one object from scene-file JSON, as a scene load does.
    engine::SceneObject* build(const nlohmann::json& description) {
        // Hooks stay held until every field and reference is filled in, because releasing them is
        // what starts an autoplay source. The failure check does not return early, so the hooks
        // are released even after a bad build.
        world.holdHooks();
        engine::ObjectBuilder builder(world, nullptr, "sound-test.json");
        engine::SceneObject* root = builder.build(description, nullptr);
        builder.resolveReferences();
        EXPECT_FALSE(builder.failed());
        world.releaseHooks({root});
        return root;
    }

    engine::AudioSource* source(const char* clip, bool loop, bool autoplay) {
        // The extra pair of braces makes "components" an array holding one object. The returned
        // pointer is borrowed: the world owns the object, and destroying it ends the pointer's
        // life.
        return build({{"name", "Speaker"},
                      {"components",
                       {{{"type", "AudioSource"},
                         {"clip", clip},
                         {"loop", loop},
                         {"autoplay", autoplay}}}}})
            ->component<engine::AudioSource>();
    }

    // Runs frames for `seconds` and returns the loudest sample mixed in them.
    float runLoudest(float seconds) {
        float loudest = 0.0f;
        // A part of a frame counts as a whole one, so runLoudest(frame) runs one frame and 0.2 s
        // runs six. The peak is gathered inside the loop because lastMix() holds only the latest
        // frame.
        for (float t = 0.0f; t < seconds; t += frame) {
            world.runFrame(frame);
            loudest = std::max(loudest, audiotest::peak(audio.lastMix().samples));
        }
        return loudest;
    }

    // The order matters: the world needs a filled registry, and the link needs both world and
    // audio. Destruction runs backwards, so the link lets go while both still exist.
    AudioRegistry registry;
    engine::World world{registry};
    engine::AudioSystem audio{loopback()};
    engine::WorldAudio link{world, audio};
};

TEST_F(AudioSourceInWorld, SceneFieldsReachTheMix) {
    build(nlohmann::json::parse(R"({
        "name": "Music",
        "components": [{"type": "AudioSource", "clip": "tone", "loop": true, "pitch": 1.1,
                        "volume": 0.5, "autoplay": true, "positional": 1.0}]
    })"));
    std::vector<float> mixed;
    // Sixty frames are two seconds, so the one-second clip has to loop to fill them, and one zero
    // crossing counts for 0.5 Hz.
    for (int i = 0; i < 60; ++i) {
        world.runFrame(frame);
        const auto mix = audio.lastMix().samples;
        mixed.insert(mixed.end(), mix.begin(), mix.end());
    }
    // Pitch scales the frequency, 440 * 1.1 = 484 Hz, and volume scales the level, 0.5 * 0.5 =
    // 0.25.
    EXPECT_NEAR(audiotest::zeroCrossingHz(mixed, 44100), 484.0, 2.0);
    EXPECT_NEAR(audiotest::peak(mixed), 0.25f, 0.01f);
}

TEST_F(AudioSourceInWorld, ADisabledSourceIsSilent) {
    struct Case {
        const char* what;
        void (*disable)(engine::AudioSource&);
        void (*enable)(engine::AudioSource&);
    };
    const Case cases[] = {
        {"source disabled", [](engine::AudioSource& s) { s.setEnabled(false); },
         [](engine::AudioSource& s) { s.setEnabled(true); }},
        {"object deactivated", [](engine::AudioSource& s) { s.object().setActive(false); },
         [](engine::AudioSource& s) { s.object().setActive(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::AudioSource* speaker = source("tone", true, false);
        speaker->play();
        // Proves the source was sounding; without this the silence checked below would mean
        // nothing.
        ASSERT_GT(runLoudest(0.2f), 0.4f);

        c.disable(*speaker);
        EXPECT_FALSE(speaker->isPlaying());
        runLoudest(frame);  // the mixer's short fade-out
        speaker->play();
        speaker->playOneShot("tone", 1.0f);
        EXPECT_EQ(runLoudest(0.2f), 0.0f) << "disabling stops it, and it refuses to play";

        c.enable(*speaker);
        // Also shows that the play requests refused while disabled were not kept for later.
        EXPECT_EQ(runLoudest(0.2f), 0.0f) << "enabling alone plays only with autoplay";
        speaker->play();
        EXPECT_GT(runLoudest(0.2f), 0.4f);
        // Ends the pointer's life as well, and leaves the world silent for the next case.
        world.destroyNow(&speaker->object());
        runLoudest(frame);
        EXPECT_EQ(runLoudest(0.1f), 0.0f) << "a destroyed source falls silent";
    }
}

TEST_F(AudioSourceInWorld, AutoplayStartsOnEveryEnable) {
    engine::AudioSource* speaker = source("tone", true, true);
    // No frame has run yet: releasing the hooks in build() has already started the sound.
    EXPECT_TRUE(speaker->isPlaying());
    speaker->object().setActive(false);
    EXPECT_FALSE(speaker->isPlaying());
    speaker->object().setActive(true);
    EXPECT_TRUE(speaker->isPlaying());
}

TEST_F(AudioSourceInWorld, PlayAndStopByName) {
    engine::AudioSource* speaker = source("tone", true, false);
    EXPECT_EQ(speaker->object().sendMessage("Play"), 1);
    EXPECT_GT(runLoudest(0.2f), 0.4f);
    EXPECT_EQ(speaker->object().sendMessage("Stop"), 1);
    runLoudest(frame);
    EXPECT_EQ(runLoudest(0.2f), 0.0f);
}

TEST_F(AudioSourceInWorld, SoundGoesOnWhileTheGameIsPaused) {
    source("tone", true, true);
    world.setTimeScale(0.0f);
    EXPECT_GT(runLoudest(0.2f), 0.4f);
    // Sound advances by the unscaled frame length, six frames of 1/30 s, although game time stands
    // still.
    EXPECT_NEAR(audio.renderedSeconds(), 6 * frame, 1e-4);
}

TEST_F(AudioSourceInWorld, AOneShotKeepsTheSourceBusyUntilItEnds) {
    // A half-second one-shot on a source with no clip of its own.
    audio.makeClip("blip", audiotest::sine(600.0, 0.5, clipRate, 0.5f), clipRate);
    engine::AudioSource* channel = source("", false, false);
    EXPECT_FALSE(channel->isPlaying());
    channel->playOneShot("blip", 1.0f);
    EXPECT_TRUE(channel->isPlaying()) << "busy from the moment it is asked to play";
    // 0.4 s is still inside the half-second clip; the 0.2 s further on passes its end.
    runLoudest(0.4f);
    EXPECT_TRUE(channel->isPlaying());
    runLoudest(0.2f);
    EXPECT_FALSE(channel->isPlaying());
}

TEST_F(AudioSourceInWorld, AMissingClipPlaysNothing) {
    engine::AudioSource* speaker = source("NoSuchSound", false, true);
    EXPECT_FALSE(speaker->isPlaying());
    // A missing clip gives an empty clip object; a null one means there is no audio system, as the
    // next test shows.
    ASSERT_NE(speaker->clip(), nullptr);
    EXPECT_TRUE(speaker->clip()->empty());
    EXPECT_EQ(runLoudest(0.2f), 0.0f);
}

TEST(AudioSourceWithoutAudio, AcceptsEverythingAndStaysSilent) {
    AudioRegistry registry;
    engine::World world(registry);
    auto* speaker = world.createObject("Speaker")->addComponent<engine::AudioSource>();
    // The name is kept although nothing can load it yet: play() further down works without setting
    // it again.
    speaker->setClip("tone");
    speaker->setLoop(true);
    speaker->setVolume(0.3f);
    speaker->play();
    speaker->playOneShot("tone", 1.0f);
    world.runFrame(frame);
    EXPECT_FALSE(speaker->isPlaying());
    EXPECT_EQ(speaker->clip(), nullptr);
    EXPECT_FLOAT_EQ(speaker->volume(), 0.3f);

    // Audio that arrives later is found; audio that leaves is let go.
    {
        engine::AudioSystem audio(loopback());
        audio.makeClip("tone", audiotest::sine(440.0, 1.0, clipRate, 0.5f), clipRate);
        // Declared after the audio system so that it is destroyed first and clears the world's
        // audio service before the system goes.
        engine::WorldAudio link(world, audio);
        speaker->play();
        EXPECT_TRUE(speaker->isPlaying());
    }
    EXPECT_EQ(world.services().audio, nullptr);
    EXPECT_FALSE(speaker->isPlaying());
    // The source must not reach for the audio system that has just been destroyed.
    speaker->play();
    world.runFrame(frame);
}

TEST(AudioTypes, TheSourceIsRegisteredWithItsFieldsAndMethods) {
    AudioRegistry registry;
    const engine::TypeInfo* info = registry.find("AudioSource");
    ASSERT_NE(info, nullptr);
    // Scene files and sendMessage use these exact spellings, so renaming one breaks them without a
    // compile error.
    for (const char* field : {"clip", "loop", "pitch", "volume", "autoplay", "positional"}) {
        EXPECT_NE(info->findField(field), nullptr) << field;
    }
    for (const char* method : {"Play", "Stop"})
        EXPECT_NE(info->findMethod(method), nullptr) << method;
}

}  // namespace
