// The store's upgrades in play: the car desert01 spawns carries the steps bought,
// keeps them through a continue, and an upgraded engine takes the autopilot further
// down the course in the same time. All through the program's own code, in this process.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Program.h"
#include "core/Gamecontroller.h"
#include "core/SavedKeys.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/WheelCollider.h"
#include "engine/storage/SettingsStore.h"
#include "support/AutopilotRun.h"
#include "support/TemporaryFolder.h"
#include "vehicle/CarCheckPoint.h"
#include "vehicle/CarController.h"
#include "vehicle/CarUpgrades.h"
#include "vehicle/CarUserControl.h"

namespace {

struct Steps {
    int engine = 0;
    int topSpeed = 0;
    int grip = 0;
    int nitrous = 0;
};

// What the upgrades change on the spawned car.
struct CarValues {
    float torque = 0.0f;
    float topSpeed = 0.0f;
    float forwardStiffness = 0.0f;
    float sidewaysStiffness = 0.0f;
    float nitrous = 0.0f;
    float x = 0.0f;  // metres along the course
    int checkPoints = 0;
};

// desert01 under the autopilot for `frames` frames, with `steps` bought beforehand;
// with `continueAt`, the car is wrecked at that frame and continued two frames later.
CarValues drive(const Steps& steps, long frames, long continueAt = -1) {
    testing_support::TemporaryFolder data;
    {
        auto store = engine::SettingsStore::open(engine::SettingsStore::defaultPath(data.path()));
        store->setInt(SavedKeys::EngineUpgrade, steps.engine);
        store->setInt(SavedKeys::TopSpeedUpgrade, steps.topSpeed);
        store->setInt(SavedKeys::GripUpgrade, steps.grip);
        store->setInt(SavedKeys::NitrousUpgrade, steps.nitrous);
        store->commit();
    }
    // Each drive starts as a fresh game would, with its fly-over: a level played
    // again in the same process skips it.
    Gamecontroller::LastPlayedLevel.clear();
    app::Options options = testing_support::autopilotRun("desert01", data.path());
    options.frames = frames;
    app::Program program(options);
    CarValues values;
    program.onFrame([&](long frame) {
        engine::SceneObject* car = program.world().findWithTag("Player");
        if (car == nullptr) return;
        if (frame == continueAt) car->component<CarUserControl>()->ChangeToDeadState();
        if (frame == continueAt + 2) car->component<CarCheckPoint>()->ResetCarToCheckPoint();
        if (frame != frames) return;
        const auto* drive = car->component<CarController>();
        const engine::WheelCollider* wheel = drive->m_WheelColliders.front().get();
        values = {drive->m_FullTorqueOverAllWheels,
                  drive->m_Topspeed,
                  wheel->forwardFriction().stiffness,
                  wheel->sidewaysFriction().stiffness,
                  car->component<CarUserControl>()->NitrousAmount,
                  car->transform().worldPosition().x,
                  car->component<CarCheckPoint>()->checkPointCount};
    });
    EXPECT_EQ(program.run(), 0);
    return values;
}

TEST(Upgrades, TheSpawnedCarCarriesTheStepsBought) {
    const CarValues plain = drive({}, 2);
    ASSERT_GT(plain.torque, 0.0f);
    struct Case {
        const char* what;
        Steps steps;
        float torque, topSpeed, grip, nitrous;  // factors of the plain car's; extra fuel
    };
    const std::vector<Case> cases = {
        {"two engine steps", {2, 0, 0, 0}, 1.12f, 1.0f, 1.0f, 0.0f},
        {"five top speed steps", {0, 5, 0, 0}, 1.0f, 1.2f, 1.0f, 0.0f},
        {"three grip steps", {0, 0, 3, 0}, 1.0f, 1.0f, 1.12f, 0.0f},
        {"one nitrous step", {0, 0, 0, 1}, 1.0f, 1.0f, 1.0f, 20.0f},
        // Steps beyond what the car takes count as the most it does.
        {"nine of each", {9, 9, 9, 9}, 1.3f, 1.2f, 1.2f, 100.0f},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        const CarValues upgraded = drive(each.steps, 2);
        EXPECT_FLOAT_EQ(upgraded.torque, plain.torque * each.torque);
        EXPECT_FLOAT_EQ(upgraded.topSpeed, plain.topSpeed * each.topSpeed);
        EXPECT_FLOAT_EQ(upgraded.forwardStiffness, plain.forwardStiffness * each.grip);
        EXPECT_FLOAT_EQ(upgraded.sidewaysStiffness, plain.sidewaysStiffness * each.grip);
        EXPECT_FLOAT_EQ(upgraded.nitrous, plain.nitrous + each.nitrous);
    }
}

TEST(Upgrades, AnUpgradedEngineGetsFurtherDownTheCourseInTheSameTime) {
    constexpr long kFrames = 450;  // the fly-over, the count-down and the first jumps
    const float plain = drive({}, kFrames).x;
    const float upgraded = drive({CarUpgrades::kMostSteps, 0, 0, 0}, kFrames).x;
    EXPECT_GT(upgraded, plain + 3.0f) << "plain car at x = " << plain;
}

// A wreck takes the torque away and the continue gives the car its own back: the
// upgraded one, not the template's.
TEST(Upgrades, AContinueGivesBackTheUpgradedEngine) {
    constexpr long kWreckAt = 600;  // past the checkpoint at x = 90
    const float spawned = drive({CarUpgrades::kMostSteps, 0, 0, 0}, 2).torque;
    const CarValues continued = drive({CarUpgrades::kMostSteps, 0, 0, 0}, kWreckAt + 3, kWreckAt);
    ASSERT_GT(continued.checkPoints, 0) << "the car never reached the checkpoint";
    EXPECT_FLOAT_EQ(continued.torque, spawned);
}

}  // namespace
