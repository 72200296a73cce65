// The sound player: loops by their object names (the one named, or else every name
// that contains the request), the coin ramp, and the engine note's pitch.

#include <map>

#include "VehicleWorld.h"
#include "core/ZorEvents.h"
#include "engine/audio/AudioSource.h"
#include "vehicle/SoundController.h"
#include "vehicle/carEngineAudio.h"

namespace vehicle_testing {
namespace {

// Sends sound requests as events and reads the answer from the sources and entries themselves.
// soundController builds a player with four named loops and keeps their sources in a map, which
// loopsOn reads back to list those enabled. The last test adds a source called CarEngine below the
// same player and drives a car to move its pitch.
class SoundPlayer : public VehicleWorld {
protected:
    SoundController* soundController(std::vector<SoundsAndName> entries = {}) {
        engine::SceneObject* holder = world.createObject("SoundController");
        // The holder stays inactive until its loops and entries are in place, so the player first
        // wakes with complete lists.
        holder->setActive(false);
        auto* player = holder->addComponent<SoundController>();
        for (const char* name : {"BG_MUSIC", "CarRun", "CarRunOnMetal", "FireLoop"}) {
            engine::SceneObject* loop = world.createObject(name, &holder->transform());
            auto* source = loop->addComponent<engine::AudioSource>();
            source->autoplay = false;
            loops[name] = source;
            player->loopSounds.push_back(source);
        }
        player->SingleShotSounds = std::move(entries);
        holder->setActive(true);
        return player;
    }
    // The map is ordered by name, so the result is alphabetical and the expected lists have to be
    // written in that order too.
    std::vector<std::string> loopsOn() const {
        std::vector<std::string> on;
        for (const auto& [name, source] : loops) {
            if (source->enabled()) on.push_back(name);
        }
        return on;
    }

    std::map<std::string, engine::AudioSource*> loops;
};

TEST_F(SoundPlayer, LoopsStartSilentAndAnswerTheLoopNamedOrElseEveryNameThatContainsIt) {
    soundController();
    EXPECT_TRUE(loopsOn().empty());
    struct Case {
        GameEvent& event;
        const char* name;
        std::vector<std::string> on;
    };
    // The rows build on each other and cannot be reordered: stopping CarRun in the third leaves
    // CarRunOnMetal on because the second started it.
    const Case cases[] = {
        // A loop named exactly as asked is the only one reached.
        {ZorEvents::PlayLoopSound, "CarRun", {"CarRun"}},
        {ZorEvents::PlayLoopSound, "CarRunOnMetal", {"CarRun", "CarRunOnMetal"}},
        {ZorEvents::StopLoopSound, "CarRun", {"CarRunOnMetal"}},
        // Any other name reaches every loop whose name contains it.
        {ZorEvents::PlayLoopSound, "Car", {"CarRun", "CarRunOnMetal"}},
        {ZorEvents::StopLoopSound, "OnMetal", {"CarRun"}},
        {ZorEvents::PlayLoopSound, "BG_MUSIC", {"BG_MUSIC", "CarRun"}},
        {ZorEvents::PlayLoopSound, "bg_music", {"BG_MUSIC", "CarRun"}},  // case-sensitive
        {ZorEvents::StopLoopSound, "Run", {"BG_MUSIC"}},
    };
    for (const Case& c : cases) {
        c.event.raise(c.name);
        EXPECT_EQ(loopsOn(), c.on) << c.name;
    }
    ZorEvents::PlayLoopSound.raise(int32_t{3});  // not a name: ignored
    EXPECT_EQ(loopsOn(), std::vector<std::string>{"BG_MUSIC"});
    // This includes FireLoop, which was never asked for, so looping does not depend on a play
    // request.
    for (const auto& [name, source] : loops) EXPECT_TRUE(source->loop()) << name;
}

TEST_F(SoundPlayer, CoinSoundsGetLouderUpToTheirVolumeAndQuietDownAfterASecond) {
    SoundController* player =
        soundController({{"coin", "CoinPickup", 0.2f}, {"carHit", "carHit", 0.5f}});
    ASSERT_NE(player->coinSound(), nullptr);
    EXPECT_FLOAT_EQ(player->coinSound()->volume, SoundController::kQuietCoinVolume);

    // "CoinPickup" has no lower-case "coin": no ramp.
    ZorEvents::PlaySingleShotClip.raise("CoinPickup");
    EXPECT_FLOAT_EQ(player->coinSound()->volume, SoundController::kQuietCoinVolume);

    // One step per entry examined (two here), never past the configured 0.2.
    ZorEvents::PlaySingleShotClip.raise("coin");
    // Both entries are examined although just one matches, so a single request raises the volume
    // by two steps, to 0.11.
    EXPECT_NEAR(player->coinSound()->volume, 0.11f, 1e-6f);
    ZorEvents::PlaySingleShotClip.raise("coin");
    ZorEvents::PlaySingleShotClip.raise("coin");
    EXPECT_FLOAT_EQ(player->coinSound()->volume, 0.2f);

    steps(40);  // 0.8 s: still ramped
    EXPECT_FLOAT_EQ(player->coinSound()->volume, 0.2f);
    // Together with the 40 steps before, this makes 55 steps or 1.1 s since the last coin, just
    // past the second.
    steps(15);
    EXPECT_FLOAT_EQ(player->coinSound()->volume, SoundController::kQuietCoinVolume);
}

TEST_F(SoundPlayer, TheEngineNoteFollowsTheSpeedAlongTheTrack) {
    soundController();
    engine::SceneObject* engineObject =
        world.createObject("CarEngine", &world.find("SoundController")->transform());
    auto* engineSource = engineObject->addComponent<engine::AudioSource>();
    TestCar made = car({0.0f, 50.0f, 0.0f});
    made.body->setUseGravity(false);
    // The name is set after the component was added but before the first step, which is early
    // enough: after that step the source holds this clip.
    made.object->addComponent<carEngineAudio>()->EngineSound = "CarIdle";
    steps(1);
    EXPECT_TRUE(engineSource->enabled());
    EXPECT_TRUE(engineSource->loop());
    EXPECT_EQ(engineSource->clipName(), "CarIdle");

    struct Case {
        engine::Vec3 velocity;
        float pitch;
    };
    // Rolling back at 0.5 raises the pitch as well, to 1.05. A climb of 9 leaves it at the resting
    // 1.0, since movement across the track does not count.
    for (const Case c : {Case{{5.0f, 0.0f, 0.0f}, 1.1f}, Case{{0.0f, 0.0f, 0.0f}, 1.0f},
                         Case{{-0.5f, 0.0f, 0.0f}, 1.05f}, Case{{0.0f, 9.0f, 0.0f}, 1.0f}}) {
        for (int i = 0; i < 60; ++i) {
            // The velocity is written again before each step so that the physics cannot wear it
            // down. Sixty steps give the pitch time to settle, and the settled value is what is
            // compared.
            made.body->setVelocity(c.velocity);
            steps(1);
        }
        EXPECT_NEAR(engineSource->pitch(), c.pitch, 1e-3f);
    }
}

}  // namespace
}  // namespace vehicle_testing
