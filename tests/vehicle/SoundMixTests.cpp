// The sound player heard through the loopback device: what the two one-shot channels
// and the global mute do to the mixed samples, and a real one-shot over the engine
// note's pitched loop.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "app/Registration.h"
#include "core/GameCoreTypes.h"
#include "core/ZorEvents.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/audio/Limiter.h"
#include "engine/audio/MixMeasure.h"
#include "engine/audio/SoundFile.h"
#include "engine/audio/WorldAudio.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "vehicle/SoundController.h"
#include "vehicle/carEngineAudio.h"

namespace {

constexpr int kMixRate = 44100;
constexpr float kFrame = 1.0f / 50.0f;  // one physics step a frame
const std::filesystem::path gameSounds = SIDESTUNT_SOURCE_DIR "/assets/audio";

engine::AudioSettings loopback() {
    engine::AudioSettings settings;
    settings.mode = engine::AudioMode::Loopback;
    settings.clipFolder = gameSounds;
    settings.mixRate = kMixRate;
    return settings;
}

// Amplitude of the `hz` component of an interleaved mix (first channel), by
// correlation with a sine and a cosine over the whole span.
double amplitudeAt(const std::vector<float>& mix, int channels, double hz) {
    double sine = 0.0;
    double cosine = 0.0;
    const size_t frames = mix.size() / channels;
    for (size_t i = 0; i < frames; ++i) {
        const double phase = 2.0 * std::numbers::pi * hz * double(i) / kMixRate;
        sine += mix[i * channels] * std::sin(phase);
        cosine += mix[i * channels] * std::cos(phase);
    }
    return 2.0 * std::hypot(sine, cosine) / double(frames);
}

std::vector<float> firstChannel(const std::vector<float>& mix, int channels) {
    std::vector<float> mono;
    for (size_t i = 0; i < mix.size(); i += channels) mono.push_back(mix[i]);
    return mono;
}

class SoundMix : public ::testing::Test {
protected:
    SoundMix() {
        app::registerAllTypes(registry);
        // Two tones a whole number of cycles long in any 1/50 s frame.
        const auto high = audiotest::sine(900.0, 2.0, kMixRate, 0.8f);
        const auto low = audiotest::sine(300.0, 2.0, kMixRate, 0.8f);
        audio.makeClip("ToneHigh", high, kMixRate);
        audio.makeClip("ToneLow", low, kMixRate);
        // Quiet enough that the note and a coin together stay under the output limiter.
        audio.makeClip("Note440", audiotest::sine(440.0, 1.0, kMixRate, 0.3f), kMixRate);
    }
    ~SoundMix() override { world.destroyAllObjects(); }

    // The scene's sound player: two one-shot channels, a music loop, the engine source.
    SoundController* soundController(std::vector<SoundsAndName> entries) {
        engine::SceneObject* holder = world.createObject("SoundController");
        holder->setActive(false);
        auto* player = holder->addComponent<SoundController>();
        for (int i = 0; i < 2; ++i) {
            engine::SceneObject* channel =
                world.createObject(i == 0 ? "ChannelA" : "ChannelB", &holder->transform());
            auto* source = channel->addComponent<engine::AudioSource>();
            source->autoplay = false;
            player->audioSources[i] = source;
            channels[i] = source;
        }
        engine::SceneObject* music = world.createObject("BG_MUSIC", &holder->transform());
        auto* loop = music->addComponent<engine::AudioSource>();
        loop->autoplay = false;
        loop->setClip(std::string_view("ToneLow"));
        player->loopSounds.push_back(loop);
        engine::SceneObject* engineNote = world.createObject("CarEngine", &holder->transform());
        engineNote->addComponent<engine::AudioSource>()->autoplay = false;
        player->SingleShotSounds = std::move(entries);
        holder->setActive(true);
        return player;
    }

    // Runs frames and returns what they mixed, interleaved.
    std::vector<float> listen(float seconds) {
        std::vector<float> heard;
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kFrame)); ++i) {
            world.runFrame(kFrame);
            const engine::MixView mix = audio.lastMix();
            heard.insert(heard.end(), mix.samples.begin(), mix.samples.end());
            mixChannels = mix.channels;
        }
        return heard;
    }

    engine::TypeRegistry registry;
    engine::AudioSystem audio{loopback()};
    engine::World world{registry};
    engine::WorldAudio worldAudio{world, audio};
    engine::AudioSource* channels[2] = {nullptr, nullptr};
    int mixChannels = 1;  // of the last mix heard
};

TEST_F(SoundMix, ASecondOneShotGoesToTheOverflowChannelAndSetsTheFirstChannelsVolume) {
    soundController({{"High", "ToneHigh", 0.5f}, {"Low", "ToneLow", 0.25f}});
    ASSERT_EQ(audio.mode(), engine::AudioMode::Loopback);

    ZorEvents::PlaySingleShotClip.raise("High");
    const std::vector<float> alone = listen(0.2f);
    const double highAlone = amplitudeAt(alone, mixChannels, 900.0);
    ASSERT_GT(highAlone, 0.05);
    EXPECT_LT(amplitudeAt(alone, mixChannels, 300.0), highAlone * 0.02);

    // "Low" arrives while channel 0 still plays "High": it plays on channel 1, and
    // channel 0 takes Low's volume for what it is still playing.
    ZorEvents::PlaySingleShotClip.raise("Low");
    const std::vector<float> both = listen(0.2f);
    EXPECT_TRUE(channels[0]->isPlaying());
    EXPECT_TRUE(channels[1]->isPlaying());
    EXPECT_NEAR(amplitudeAt(both, mixChannels, 900.0), highAlone * 0.5, highAlone * 0.05)
        << "High now at 0.25 instead of 0.5";
    EXPECT_NEAR(amplitudeAt(both, mixChannels, 300.0), highAlone * 0.5, highAlone * 0.05)
        << "Low at its own 0.25 on the overflow channel";
}

TEST_F(SoundMix, MuteSilencesLoopsAndLaterOneShotsUntilSoundIsSwitchedBackOn) {
    soundController({{"High", "ToneHigh", 0.5f}});
    ZorEvents::PlayLoopSound.raise("BG_MUSIC");
    const std::vector<float> heard = listen(0.2f);
    const double music = amplitudeAt(heard, mixChannels, 300.0);
    ASSERT_GT(music, 0.05);

    ZorEvents::MuteSound.raise();
    // The mixer ramps a gain change over the next render, and the output limiter's
    // look-ahead holds the end of that ramp a moment longer.
    listen(2 * kFrame);
    ZorEvents::PlaySingleShotClip.raise("High");
    const std::vector<float> muted = listen(0.2f);
    EXPECT_EQ(audiotest::peak(muted), 0.0f);
    EXPECT_TRUE(channels[0]->isPlaying()) << "the one-shot still runs, unheard";

    ZorEvents::playSound.raise();
    listen(kFrame);
    const std::vector<float> back = listen(0.2f);
    EXPECT_NEAR(amplitudeAt(back, mixChannels, 300.0), music, music * 0.05);
    EXPECT_GT(amplitudeAt(back, mixChannels, 900.0), 0.05);
}

TEST_F(SoundMix, ALoopAskedForAgainWhileItPlaysGoesOnWhereItWas) {
    // A tone that swells over two seconds: how loud it is tells where it has got to.
    std::vector<float> swell = audiotest::sine(300.0, 2.0, kMixRate, 0.8f);
    for (size_t i = 0; i < swell.size(); ++i) swell[i] *= float(i) / float(swell.size());
    audio.makeClip("Swell", swell, kMixRate);
    SoundController* player = soundController({});
    player->loopSounds[0]->setClip(std::string_view("Swell"));

    ZorEvents::PlayLoopSound.raise("BG_MUSIC");
    const double early = amplitudeAt(listen(0.2f), mixChannels, 300.0);
    listen(0.8f);
    // The raycast car asks for its engine loop every physics step.
    for (int i = 0; i < 5; ++i) {
        ZorEvents::PlayLoopSound.raise("BG_MUSIC");
        listen(kFrame);
    }
    const double later = amplitudeAt(listen(0.2f), mixChannels, 300.0);
    EXPECT_GT(later, early * 4.0) << "the swell went on instead of starting over";
}

TEST_F(SoundMix, ACoinPickupOverTheEngineNoteAddsItsEnergyAndLeavesThePitchedNote) {
    engine::PhysicsWorld physics{world};
    constexpr float coinVolume = 0.6f;
    soundController({{"CoinPickup", "CoinPickup", coinVolume}});
    // The car rolls along the track at 3 m/s: the engine note climbs to pitch 1.1.
    engine::SceneObject* car = world.createObject("Car");
    auto* body = car->addComponent<engine::Rigidbody>();
    body->setUseGravity(false);
    body->setVelocity({3.0f, 0.0f, 0.0f});
    car->addComponent<carEngineAudio>()->EngineSound = "Note440";
    listen(1.0f);  // the pitch settles

    const std::vector<float> note = listen(0.4f);
    EXPECT_NEAR(audiotest::zeroCrossingHz(firstChannel(note, mixChannels), kMixRate), 440.0 * 1.1,
                4.0);
    const double noteEnergy = audiotest::energy(note, kMixRate);
    ASSERT_GT(noteEnergy, 0.0);

    // The coin clip as decoded, scaled by the output gain the note shows: its
    // energy adds to the note's, the two being unrelated.
    const engine::SoundData coin = engine::readSoundFile(gameSounds / "CoinPickup.wav");
    ASSERT_TRUE(coin.error.empty()) << coin.error;
    const double noteClipEnergy = 0.3 * 0.3 / 2.0 * 0.4;  // a 0.3 sine for 0.4 s, per channel
    const double gain = noteEnergy / mixChannels / noteClipEnergy;
    const double coinExpected = gain * mixChannels * coinVolume * coinVolume *
                                audiotest::energy(coin.samples, coin.sampleRate) / coin.channels;

    ZorEvents::PlaySingleShotClip.raise("CoinPickup");
    const std::vector<float> together = listen(0.4f);  // the clip is 0.45 s long
    const std::vector<float> after = listen(0.4f);
    const double added = audiotest::energy(together, kMixRate) - audiotest::energy(after, kMixRate);
    EXPECT_NEAR(added, coinExpected, coinExpected * 0.25);
    EXPECT_NEAR(audiotest::energy(after, kMixRate), noteEnergy, noteEnergy * 0.02)
        << "the note alone again";
    EXPECT_NEAR(audiotest::zeroCrossingHz(firstChannel(after, mixChannels), kMixRate), 440.0 * 1.1,
                4.0);
}

TEST_F(SoundMix, TheEngineNoteRestsOnThePauseFailAndScorecardPanels) {
    soundController({});
    engine::SceneObject* car = world.createObject("Car");
    car->addComponent<engine::Rigidbody>()->setUseGravity(false);
    car->addComponent<carEngineAudio>()->EngineSound = "Note440";
    const double running = amplitudeAt(listen(0.4f), mixChannels, 440.0);
    ASSERT_GT(running, 0.1);

    struct Case {
        const char* panel;
        std::function<void()> show, leave;
    };
    const Case cases[] = {
        {"pause", [&] { world.setTimeScale(0.0f); }, [&] { world.setTimeScale(1.0f); }},
        {"fail", [] { ZorEvents::ZorActionCall.raise("crashCar"); },
         [] { ZorEvents::OnCheckPointReset.raise(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        c.show();
        listen(2 * kFrame);  // the gain ramps down
        EXPECT_EQ(audiotest::peak(listen(0.4f)), 0.0f);
        c.leave();
        listen(2 * kFrame);
        EXPECT_NEAR(amplitudeAt(listen(0.4f), mixChannels, 440.0), running, running * 0.05);
    }
    // Other scripted calls leave the engine alone.
    ZorEvents::ZorActionCall.raise("openGate");
    listen(2 * kFrame);
    EXPECT_NEAR(amplitudeAt(listen(0.4f), mixChannels, 440.0), running, running * 0.05);
    // The finish brings the scorecard up over the standing car, for the rest of the run.
    ZorEvents::OnGameEnd.raise();
    listen(2 * kFrame);
    EXPECT_EQ(audiotest::peak(listen(0.4f)), 0.0f);
}

// The game's own sound player and clips, from the templates and scenes in assets/.
class GameSoundMix : public ::testing::Test {
protected:
    GameSoundMix() {
        app::registerAllTypes(registry);
        world.services().scenes = &scenes;
        world.addSystem(scenes);
    }
    ~GameSoundMix() override { world.destroyAllObjects(); }

    void levelSoundPlayer() {
        ASSERT_NE(engine::spawn(world, scenes.templates().get("SoundController")), nullptr);
    }
    // A car rolling at 3 m/s: the engine note at its top pitch, 1.1.
    void rollingCar() {
        engine::SceneObject* car = world.createObject("Car");
        auto* body = car->addComponent<engine::Rigidbody>();
        body->setUseGravity(false);
        body->setVelocity({3.0f, 0.0f, 0.0f});
        car->addComponent<carEngineAudio>()->EngineSound = "EngineNote";
    }
    std::vector<float> listen(float seconds) {
        std::vector<float> heard;
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kFrame)); ++i) {
            world.runFrame(kFrame);
            const engine::MixView mix = audio.lastMix();
            heard.insert(heard.end(), mix.samples.begin(), mix.samples.end());
        }
        return heard;
    }
    static double rms(const std::vector<float>& samples) {
        return std::sqrt(audiotest::energy(samples, 1) / double(samples.size()));
    }

    engine::TypeRegistry registry;
    engine::AudioSystem audio{loopback()};
    engine::World world{registry};
    engine::WorldAudio worldAudio{world, audio};
    engine::PhysicsWorld physics{world};
    engine::SceneManager scenes{world, SIDESTUNT_SOURCE_DIR "/assets"};
};

TEST_F(GameSoundMix, EachLevelsMusicIsClearlyLouderThanTheEngine) {
    levelSoundPlayer();
    rollingCar();
    listen(1.0f);
    const double engineAlone = rms(listen(2.0f));
    ASSERT_GT(engineAlone, 0.005) << "the engine is heard";
    for (const char* music : {"BG_MUSIC", "PortAreaMusic"}) {
        SCOPED_TRACE(music);
        // The engine rests on the fail panel: the music is heard alone there.
        ZorEvents::ZorActionCall.raise("crashCar");
        ZorEvents::StopLoopSound.raise("FireLoop");
        ZorEvents::PlayLoopSound.raise(music);
        listen(2 * kFrame);
        const double musicAlone = rms(listen(8.0f));  // a whole loop
        EXPECT_GT(musicAlone, engineAlone * 2.0) << "at least 6 dB above the engine";
        ZorEvents::StopLoopSound.raise(music);
        ZorEvents::OnCheckPointReset.raise();
    }
}

TEST_F(GameSoundMix, ABombCrashOverTheEngineAndMusicNeverClips) {
    levelSoundPlayer();
    rollingCar();
    ZorEvents::PlayLoopSound.raise("BG_MUSIC");
    listen(1.0f);
    // The car drives into a bomb: the blast, the hardest hit and the crate it was on.
    for (const char* sound : {"BombExplode", "carHitFinal", "CrateBreak"})
        ZorEvents::PlaySingleShotClip.raise(sound);
    const std::vector<float> crash = listen(2.5f);
    EXPECT_GT(audiotest::peak(crash), 0.5f) << "a loud crash";
    EXPECT_LE(audiotest::peak(crash), engine::Limiter::kCeiling * 1.0001f);
    EXPECT_EQ(std::count_if(crash.begin(), crash.end(),
                            [](float sample) { return std::fabs(sample) >= 1.0f; }),
              0);
}

TEST_F(GameSoundMix, TheMenuPlaysItsMusicAndALevelButtonClicksAsTheLevelLoads) {
    ASSERT_TRUE(scenes.loadNow("menu"));
    ASSERT_GT(rms(listen(1.0f)), 0.02) << "the menu's music";

    // Without the music, what the press makes is the click alone.
    ZorEvents::StopLoopSound.raise("MenuMusic");
    listen(2 * kFrame);
    // The desert's level page, open on a fresh store at its first level.
    engine::SceneObject* page = world.findByPath("MenuUI/LevelDesert");
    ASSERT_NE(page, nullptr);
    page->setActive(true);
    listen(kFrame);
    engine::SceneObject* level = world.findByPath("MenuUI/LevelDesert/Page0/desert01");
    ASSERT_NE(level, nullptr);
    auto* button = level->component<engine::Button>();
    ASSERT_NE(button, nullptr);
    button->click();
    const std::vector<float> pressed = listen(kFrame);
    EXPECT_GT(audiotest::peak(pressed), 0.05f) << "a click";
    EXPECT_EQ(world.activeSceneName(), "menu") << "the click is heard in full first";
    engine::SceneObject* loading = world.findByPath("MenuUI/Loading");
    ASSERT_NE(loading, nullptr);
    EXPECT_TRUE(loading->activeInHierarchy()) << "the level loads behind its progress bar";
}

}  // namespace
