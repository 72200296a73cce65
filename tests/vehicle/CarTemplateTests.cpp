// The game's cars as a player drives them: each template on real physics with full
// throttle, on a flat road, over a table top and a pit like the levels', and off a
// 2.5 m ledge.

#include <algorithm>
#include <optional>

#include "TemplateWorld.h"
#include "engine/anim/TrailRenderer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/MixMeasure.h"
#include "engine/audio/WorldAudio.h"
#include "vehicle/carEngineAudio.h"

namespace vehicle_testing {
namespace {

constexpr int kStepsPerSecond = 50;
constexpr float kCarRestsAboveSpawn = 1.2f;  // the levels' spawn points stand 1.2 m over the road

class CarTemplates : public TemplateWorld {
protected:
    // Drives with full throttle until the car is past `x` or `seconds` have gone.
    // Returns the lowest uprightness seen after the car first left the ground.
    float driveTo(const SpawnedCar& car, float x, float seconds) {
        throttle(1.0f);
        float lowest = 1.0f;
        for (int i = 0; i < static_cast<int>(seconds * kStepsPerSecond); ++i) {
            steps(1);
            lowest = std::min(lowest, car.uprightness());
            if (car.object->transform().worldPosition().x > x) break;
        }
        return lowest;
    }
};

TEST_F(CarTemplates, FullThrottleOnTheFlatGivesTensOfKphInSecondsAndStopsAtTheTopSpeed) {
    road(-20.0f, 520.0f);
    for (const char* name : kCarTemplates) {
        SCOPED_TRACE(name);
        SpawnedCar car = spawn(name, {4.0f, kCarRestsAboveSpawn, 0.0f});
        ASSERT_NE(car.drive, nullptr);
        ASSERT_EQ(car.drive->m_SpeedType, SpeedType::KPH);
        const float topSpeed = car.drive->m_Topspeed;
        EXPECT_GE(topSpeed, 40.0f);
        EXPECT_LE(topSpeed, 75.0f);

        throttle(1.0f);
        float fastest = 0.0f;
        float atThreeSeconds = 0.0f;
        float atFourSeconds = 0.0f;
        for (int i = 1; i <= 20 * kStepsPerSecond; ++i) {
            steps(1);
            fastest = std::max(fastest, car.speedKph());
            if (i == 3 * kStepsPerSecond) atThreeSeconds = car.speedKph();
            if (i == 4 * kStepsPerSecond) atFourSeconds = car.speedKph();
        }
        EXPECT_GE(atThreeSeconds, 30.0f);
        EXPECT_GE(atFourSeconds, 40.0f) << "tens of km/h within a few seconds";
        EXPECT_LE(atFourSeconds, topSpeed + 0.5f);
        EXPECT_LE(fastest, topSpeed + 0.5f) << "the cap holds";
        EXPECT_GE(car.speedKph(), topSpeed - 1.0f) << "and full throttle reaches it";
        EXPECT_GT(car.uprightness(), 0.99f);
        EXPECT_TRUE(car.allWheelsDown());
        EXPECT_NEAR(car.object->transform().worldPosition().z, 0.0f, 1e-3f);

        world.destroy(car.object);
        steps(1);
    }
}

TEST_F(CarTemplates, EachCarJumpsATableTopAndAPitAndLandsOnItsWheels) {
    // As in the levels: 40 m of run-up, a 2 m table top (8 m up, 10 m top, 8 m down),
    // 24 m of road, then 8 m up to 1.6 m, a 9 m pit, 8 m of landing and 8 m down.
    road(-20.0f, 40.0f);
    ramp(40.0f, 8.0f, 0.0f, 2.0f);
    road(48.0f, 58.0f, 2.0f);
    ramp(58.0f, 8.0f, 0.0f, 2.0f, true);
    road(66.0f, 90.0f);
    ramp(90.0f, 8.0f, 0.0f, 1.6f);
    road(98.0f, 107.0f, -2.5f);
    road(107.0f, 115.0f, 1.6f);
    ramp(115.0f, 8.0f, 0.0f, 1.6f, true);
    road(123.0f, 200.0f);
    for (const char* name : kCarTemplates) {
        SCOPED_TRACE(name);
        SpawnedCar car = spawn(name, {4.0f, kCarRestsAboveSpawn, 0.0f});
        ASSERT_NE(car.body, nullptr);
        const float lowest = driveTo(car, 140.0f, 20.0f);
        EXPECT_GT(car.object->transform().worldPosition().x, 140.0f) << "over both jumps";
        EXPECT_GT(lowest, 0.85f) << "never near to rolling over";
        steps(kStepsPerSecond);
        EXPECT_TRUE(car.allWheelsDown());
        EXPECT_GT(car.uprightness(), 0.99f);
        EXPECT_GT(car.object->transform().worldPosition().y, 0.0f) << "on the road, not in the pit";

        world.destroy(car.object);
        steps(1);
    }
}

TEST_F(CarTemplates, EachCarLandsADropOfTwoAndAHalfMetresOnItsWheels) {
    // The car gathers speed on a ledge 2.5 m high and drives off its end at x = 30.
    const float ledge = 2.5f;
    road(-20.0f, 30.0f, ledge);
    road(30.0f, 150.0f);
    for (const char* name : kCarTemplates) {
        SCOPED_TRACE(name);
        SpawnedCar car = spawn(name, {4.0f, ledge + kCarRestsAboveSpawn, 0.0f});
        ASSERT_NE(car.body, nullptr);
        const float lowest = driveTo(car, 80.0f, 12.0f);
        EXPECT_GT(car.object->transform().worldPosition().x, 80.0f);
        EXPECT_GT(lowest, 0.85f) << "never near to rolling over";
        EXPECT_TRUE(car.allWheelsDown());
        EXPECT_GT(car.uprightness(), 0.99f);

        world.destroy(car.object);
        steps(1);
    }
}

TEST_F(CarTemplates, ACarKnockedAcrossTheTrackTurnsBackAndDrivesOn) {
    road(-20.0f, 200.0f);
    for (const char* name : kCarTemplates) {
        SCOPED_TRACE(name);
        SpawnedCar car = spawn(name, {4.0f, kCarRestsAboveSpawn, 0.0f});
        ASSERT_NE(car.body, nullptr);
        steps(kStepsPerSecond);
        // As a knock on a ramp's edge might leave it: turned 70 degrees, still turning.
        car.object->transform().setWorldRotation(engine::quatFromEuler({0.0f, 160.0f, 0.0f}));
        car.body->setAngularVelocity({0.0f, 2.0f, 0.0f});
        throttle(1.0f);
        steps(3 * kStepsPerSecond);
        const engine::Vec3 forward = car.object->transform().forward();
        EXPECT_NEAR(forward.z, 0.0f, 0.01f);
        EXPECT_GT(forward.x, 0.99f);
        EXPECT_GT(car.object->transform().worldPosition().x, 14.0f)
            << "and it drove off along the track";
        EXPECT_GT(car.speedKph(), 30.0f);

        world.destroy(car.object);
        throttle(0.0f);
        steps(1);
    }
}

TEST_F(CarTemplates, EachCarSoundsItsEngineNoteThroughTheLevelsSoundPlayer) {
    engine::AudioSettings settings;
    settings.mode = engine::AudioMode::Loopback;
    settings.clipFolder = SIDESTUNT_SOURCE_DIR "/assets/audio";
    engine::AudioSystem audio(settings);
    engine::WorldAudio worldAudio(world, audio);
    road(-20.0f, 200.0f);
    ASSERT_NE(engine::spawn(world, scenes.templates().get("SoundController")), nullptr);
    engine::SceneObject* engineObject = world.findByPath(carEngineAudio::kEngineSourcePath);
    ASSERT_NE(engineObject, nullptr) << "the level's sound player holds the engine source";
    auto* engineNote = engineObject->component<engine::AudioSource>();
    ASSERT_NE(engineNote, nullptr);
    for (const char* name : kCarTemplates) {
        SCOPED_TRACE(name);
        SpawnedCar car = spawn(name, {4.0f, kCarRestsAboveSpawn, 0.0f});
        throttle(1.0f);
        steps(2 * kStepsPerSecond);
        EXPECT_TRUE(engineNote->isPlaying());
        EXPECT_TRUE(engineNote->loop());
        EXPECT_EQ(engineNote->clipName(), "EngineNote");
        EXPECT_NEAR(engineNote->pitch(), 1.1f, 0.01f) << "rolling along the track";
        EXPECT_GT(audiotest::peak(audio.lastMix().samples), 0.01f) << "and it is heard";

        world.destroy(car.object);
        throttle(0.0f);
        engineNote->stop();
        steps(1);
    }
}

TEST_F(CarTemplates, ASkidTrailLeftOnTheGroundStaysThenFadesAndGoes) {
    engine::SceneObject* wheel = world.createObject("Wheel");
    engine::SceneObject* trail =
        engine::spawn(world, scenes.templates().get("SkidTrail"), {1.0f, 0.0f, 0.0f}, std::nullopt,
                      &wheel->transform());
    ASSERT_NE(trail, nullptr);
    const engine::Ref<engine::SceneObject> kept = trail;
    auto* ribbon = trail->component<engine::TrailRenderer>();
    ASSERT_NE(ribbon, nullptr);
    const float alpha = ribbon->color.a;
    ASSERT_GT(alpha, 0.0f);
    steps(2 * kStepsPerSecond);
    EXPECT_FLOAT_EQ(ribbon->color.a, alpha) << "no fade while the wheel still draws it";

    // Left on the ground as the wheel would leave it; noticed within a second, then
    // it stays 4 s, then fades over 3 s.
    trail->transform().setParent(nullptr, true);
    steps(3 * kStepsPerSecond);
    EXPECT_FLOAT_EQ(ribbon->color.a, alpha) << "it stays fully visible for a while first";
    steps(5 * kStepsPerSecond / 2);
    EXPECT_GT(ribbon->color.a, 0.0f);
    EXPECT_LT(ribbon->color.a, alpha) << "then it fades";
    steps(3 * kStepsPerSecond);
    EXPECT_FALSE(kept) << "and goes";
}

}  // namespace
}  // namespace vehicle_testing
