// The rules the car applies to every contact: sparks at most once a second, impact
// sounds graded by the time since the last impact, and the surface flag read from
// the ray under the car.

#include <gtest/gtest.h>

#include <string>

#include "CrashWorld.h"
#include "core/ZorEvents.h"
#include "engine/physics/Collision.h"
#include "vehicle/CarHitSound.h"
#include "vehicle/CollisionHandler.h"

namespace crash_testing {
namespace {

// A touch of plain scenery at two points beside the car.
engine::Collision touch(engine::SceneObject& scenery, const engine::Vec3& at) {
    engine::Collision hit;
    hit.object = &scenery;
    hit.contactCount = 2;
    hit.points[0].point = at + engine::Vec3{0.0f, 0.0f, 0.5f};
    hit.points[1].point = at - engine::Vec3{0.0f, 0.0f, 0.5f};
    return hit;
}

int liveSparks(const engine::World& world) {
    int count = 0;
    for (const engine::SceneObject* object : world.objects()) {
        // A spark given back to the pool is parked, switched off: gone for the player.
        count += object->name() == "Sparks" && !object->destroyed() && object->activeInHierarchy()
                     ? 1
                     : 0;
    }
    return count;
}

TEST_F(CrashWorld, SparksComeAtMostOnceASecondAndAStreamOfContactsKeepsThemAway) {
    engine::SceneObject& rock =
        box("Rock", "Untagged", {3.0f, 0.8f, 0.0f}, engine::Vec3{0.5f}, false);
    auto& handler = carPart<CollisionHandler>();
    struct Step {
        float wait;  // seconds before the contact
        int sparks;  // spark copies alive right after it
    };
    // Contacts 0.4 s apart never let a whole second pass; a pause of 1.2 s does.
    // The first shower is gone 2 s after it came.
    const Step steps[] = {{0.2f, 2}, {0.4f, 2}, {0.4f, 2}, {0.4f, 2},
                          {0.4f, 2}, {0.4f, 0}, {1.2f, 2}};
    for (const Step& step : steps) {
        seconds(step.wait);
        handler.onCollisionEnter(touch(rock, {2.0f, 0.8f, 0.0f}));
        EXPECT_EQ(liveSparks(world), step.sparks) << "at " << world.time().levelTime();
    }
    EXPECT_NEAR(handler.lastHitParticleTime, world.time().levelTime(), 1e-4f);
}

struct ImpactCase {
    float sinceLastImpact;  // seconds
    const char* sound;      // "" for silence
};

class Impacts : public CrashWorld, public ::testing::WithParamInterface<ImpactCase> {};

TEST_P(Impacts, SoundAndPushDownDependOnTheTimeSinceTheLastImpact) {
    const ImpactCase& impact = GetParam();
    // Held in the air so that only the push changes its vertical speed.
    carBody().setUseGravity(false);
    car().transform().setWorldPosition({0.0f, 6.0f, 0.0f});
    carBody().setVelocity(engine::Vec3{0.0f});
    auto& hitSound = carPart<CarHitSound>();
    hitSound.TimeOnGround = world.time().levelTime();
    seconds(impact.sinceLastImpact);
    engine::SceneObject& ramp =
        box("Ramp", "Untagged", {0.0f, 3.0f, 0.0f}, engine::Vec3{1.0f}, false);
    hitSound.onCollisionEnter(touch(ramp, {0.0f, 5.5f, 0.0f}));
    frames(1);

    const bool loud = *impact.sound != '\0';
    EXPECT_EQ(countHeard(std::string("sound ") + impact.sound), loud ? 1 : 0);
    EXPECT_EQ(heard().size(), loud ? 1u : 0u);
    // 400 m/s² for one 0.02 s step.
    EXPECT_NEAR(carBody().velocity().y, loud ? -8.0f : 0.0f, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(
    AirTime, Impacts,
    ::testing::Values(ImpactCase{0.5f, ""}, ImpactCase{0.9f, "carHit"},
                      ImpactCase{1.5f, "carHitMedium"}, ImpactCase{2.5f, "carHitFinal"}),
    [](const auto& impactCase) {
        return "After" + std::to_string(static_cast<int>(impactCase.param.sinceLastImpact * 10)) +
               "Tenths";
    });

TEST_F(CrashWorld, RoofLandingAfterALongFallSoundsAndAQuickBumpDoesNot) {
    // Thrown up on its back a second into the level: it comes down some 1.7 s
    // after the car first touched anything.
    car().transform().setWorldPositionAndRotation({0.0f, 2.5f, 0.0f},
                                                  engine::quatFromEuler({0.0f, 90.0f, 180.0f}));
    for (int frame = 0; frame < 60 && heard().empty(); ++frame) frames(1);
    ASSERT_EQ(heard().size(), 1u);
    EXPECT_EQ(heard()[0].what, "sound carHitMedium");
    EXPECT_NEAR(heard()[0].at, 1.7f, 0.1f);

    seconds(0.5f);
    engine::SceneObject& floor = *world.find("Floor");
    carPart<CarHitSound>().onCollisionEnter(touch(floor, car().transform().worldPosition()));
    EXPECT_EQ(heard().size(), 1u);
}

struct SurfaceCase {
    const char* name;
    const char* tag;
    bool before;
    bool after;
};

class Surfaces : public CrashWorld, public ::testing::WithParamInterface<SurfaceCase> {};

TEST_P(Surfaces, RayUnderTheCarSetsTheMetalFlag) {
    const SurfaceCase& surface = GetParam();
    // A plate between the axles, under the car's centre.
    box(surface.name, surface.tag, {0.0f, 0.3f, 0.0f}, {1.0f, 0.1f, 1.0f}, false);
    ZorEvents::CarOnMetal = surface.before;
    frames(2);
    EXPECT_EQ(ZorEvents::CarOnMetal, surface.after);
}

INSTANTIATE_TEST_SUITE_P(
    Names, Surfaces,
    ::testing::Values(SurfaceCase{"groundPlate", "metal", true, false},  // the name test wins
                      SurfaceCase{"Plate", "metalDeck", false, true},
                      SurfaceCase{"Ground", "metal", false, true},   // "Ground" is not "ground"
                      SurfaceCase{"Plate", "Untagged", true, true},  // neither: unchanged
                      SurfaceCase{"Plate", "Untagged", false, false},
                      SurfaceCase{"Plate", "Metal", false, false}),
    [](const auto& surfaceCase) {
        return std::string(surfaceCase.param.name) + "_" + surfaceCase.param.tag + "_" +
               (surfaceCase.param.before ? "WasMetal" : "WasNot");
    });

}  // namespace
}  // namespace crash_testing
