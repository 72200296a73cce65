// The car driven into the hazards of a course: which ones blow it up, what they
// say on the bus and when, and what becomes of the hazard.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "CrashWorld.h"
#include "core/SceneQueries.h"
#include "vehicle/CollisionHandler.h"

namespace crash_testing {
namespace {

struct HazardCase {
    const char* templateName;
    engine::Vec3 position;
    const char* sound;       // what the hit says, "" for nothing
    int crashReports;        // "crashCar" calls in the two seconds after the hit
    const char* brokenPart;  // a path below the hazard that is switched on by the hit, or ""
    const char*
        wholePart;  // a path below the hazard that is switched off by the hit ("." the hazard)
};

class Hazards : public CrashWorld, public ::testing::WithParamInterface<HazardCase> {};

float timeOf(const std::string& what) {
    for (const Heard& line : heard()) {
        if (line.what == what) return line.at;
    }
    return -1.0f;
}

TEST_P(Hazards, CarDrivenIntoTheHazard) {
    const HazardCase& hazard = GetParam();
    engine::SceneObject& placed = place(hazard.templateName, hazard.position);
    launchCar(8.0f);
    seconds(3.0f);

    EXPECT_EQ(countHeard("script crashCar"), hazard.crashReports);
    EXPECT_EQ(carIsBurning(), hazard.crashReports > 0);
    if (*hazard.sound != '\0') {
        EXPECT_EQ(countHeard(std::string("sound ") + hazard.sound), 1);
    }
    if (hazard.crashReports > 0) {
        // Reported a second of game time after the blast, not before.
        const float delay = timeOf("script crashCar") - timeOf("sound BombExplode");
        EXPECT_NEAR(delay, 1.0f, 0.07f);
    } else {
        EXPECT_EQ(countHeard("sound BombExplode"), 0);
    }
    if (*hazard.brokenPart != '\0') {
        EXPECT_TRUE(placed.transform().find(hazard.brokenPart)->object().activeSelf());
    }
    engine::SceneObject& whole = std::string(hazard.wholePart) == "."
                                     ? placed
                                     : placed.transform().find(hazard.wholePart)->object();
    EXPECT_FALSE(whole.activeSelf());
}

INSTANTIATE_TEST_SUITE_P(
    Course, Hazards,
    ::testing::Values(
        HazardCase{"Bomb", {5.0f, 0.9f, 0.0f}, "BombExplode", 1, "", "."},
        // The death barrel reports twice: the crash and its own follow-up.
        HazardCase{"DeathBarrel", {5.0f, 0.5f, 0.0f}, "BombExplode", 2, "Pieces", "DeathBarrel"},
        HazardCase{"Barrel", {5.0f, 0.5f, 0.0f}, "", 0, "Pieces", "Barrel"},
        HazardCase{"BreakableBox", {5.0f, 0.5f, 0.0f}, "CrateBreak", 0, "Pieces", "BreakableBox"}),
    [](const auto& hazardCase) { return std::string(hazardCase.param.templateName); });

TEST_F(CrashWorld, DangerZoneStopsTheControllerAndBlowsTheCarUp) {
    place("DangerZone", {5.0f, 0.9f, 0.0f});
    launchCar(8.0f);
    seconds(3.0f);
    EXPECT_TRUE(carIsBurning());
    EXPECT_FALSE(carPart<CarUserControl>().enabled());
    EXPECT_EQ(countHeard("sound BombExplode"), 1);
    EXPECT_EQ(countHeard("script crashCar"), 1);
}

TEST_F(CrashWorld, TwoBombsHitTogetherGiveOneCrash) {
    engine::SceneObject& first = place("Bomb", {5.0f, 0.9f, -0.5f});
    engine::SceneObject& second = place("Bomb", {5.0f, 0.9f, 0.5f});
    launchCar(8.0f);
    seconds(3.0f);
    EXPECT_EQ(countHeard("sound BombExplode"), 1);
    EXPECT_EQ(countHeard("script crashCar"), 1);
    // One bomb went off; the other was touched while the explosion existed.
    EXPECT_NE(first.activeSelf(), second.activeSelf());
}

TEST_F(CrashWorld, CrashHidesTheHudWhenTheSceneHasOne) {
    engine::SceneObject* hudObject = world.createObject("HUD");
    auto* hud = hudObject->addComponent<HudStandIn>();
    place("Bomb", {5.0f, 0.9f, 0.0f});
    launchCar(8.0f);
    seconds(2.0f);
    EXPECT_EQ(hud->hidden, 1);
}

TEST_F(CrashWorld, CrashTumblesTheCarAndLeavesItDriftingAtUnitSpeed) {
    place("Bomb", {5.0f, 0.9f, 0.0f});
    launchCar(8.0f);
    float fastestSpin = 0.0f;  // rad/s, about the car's pitch axis
    for (int frame = 0; frame < 30; ++frame) {
        frames(1);
        fastestSpin = std::max(fastestSpin, glm::length(carBody().angularVelocity()));
    }
    ASSERT_TRUE(carIsBurning());
    EXPECT_GT(fastestSpin, 3.0f);
    // Up in the air and thrown along the course, the wreck keeps its speed until
    // five seconds after the blast, then goes on at 1 m/s in the same direction.
    seconds(3.3f);  // 4 s after the blast
    carBody().setUseGravity(false);
    car().transform().setWorldPosition({0.0f, 10.0f, 0.0f});
    carBody().setAngularVelocity(engine::Vec3{0.0f});
    carBody().setVelocity({6.0f, 0.0f, 0.0f});
    seconds(0.5f);
    EXPECT_NEAR(carBody().velocity().x, 6.0f, 0.1f);
    seconds(0.8f);
    EXPECT_NEAR(carBody().velocity().x, 1.0f, 0.05f);
    EXPECT_NEAR(glm::length(carBody().velocity()), 1.0f, 0.05f);
}

TEST_F(CrashWorld, HazardWithoutItsReactionIsPassedLikeScenery) {
    // A level-data fault: an object named as a bomb that cannot go off.
    box("Bomb", "Untagged", {5.0f, 0.9f, 0.0f}, {0.6f, 0.6f, 0.6f}, false);
    launchCar(8.0f);
    seconds(3.0f);
    EXPECT_FALSE(CollisionHandler::explosionExists());
    EXPECT_EQ(countHeard("sound BombExplode"), 0);
    EXPECT_EQ(countHeard("script crashCar"), 0);
    EXPECT_TRUE(carPart<CarUserControl>().enabled());
}

TEST(HazardValidation, HazardNamesWithoutTheirReactionAreReported) {
    TemporaryFolder folder;
    const std::filesystem::path assets = prepareAssets(folder.path());
    engine::TypeRegistry registry;
    registerTestTypes(registry);
    struct Case {
        const char* object;
        bool reported;
    };
    const Case cases[] = {
        {R"({"name": "Bomb", "components": [{"type": "SphereCollider"}]})", true},
        {R"({"name": "BreakableBox", "components": [{"type": "BoxCollider"}]})", true},
        {R"({"name": "DangerZone", "components": [{"type": "BoxCollider"}]})", false},
        {R"({"name": "bomb", "components": [{"type": "BoxCollider"}]})", false},
        {R"({"template": "Bomb", "name": "Bomb"})", false},
        {R"({"template": "BreakableBox", "name": "Crates"})", false},
        // The prop's group object takes the instance's name but cannot be touched.
        {R"({"template": "Barrel", "name": "Barrel"})", false},
        {R"({"name": "Barrel"})", false},
        {R"({"name": "CHECKPOINT7", "components": [{"type": "BoxCollider", "isTrigger": true}]})",
         true},
        {R"({"template": "CHECKPOINT", "name": "CHECKPOINT7"})", false},
    };
    for (const Case& c : cases) {
        const std::filesystem::path file = assets / "scenes" / "check.json";
        std::ofstream(file) << R"({"objects": [)" << c.object << "]}";
        const engine::LoadErrors errors =
            engine::SceneManager::validateFile(registry, assets, file);
        EXPECT_EQ(!errors.empty(), c.reported) << c.object;
    }
}

}  // namespace
}  // namespace crash_testing
