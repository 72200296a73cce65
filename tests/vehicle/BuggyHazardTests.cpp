// The buggy (Car4) meets the course's hazards and checkpoints as the other cars do, on
// real physics: a barrel or a crate in its way breaks and lets it through, a bomb
// blows it up and reports the crash, and a continue after that puts it back at the
// checkpoint it passed, alive and with its wheels' grip, so it drives on.

#include <string>

#include "TemplateWorld.h"
#include "core/ZorEvents.h"
#include "vehicle/Car.h"
#include "vehicle/CarCheckPoint.h"
#include "vehicle/CollisionHandler.h"

namespace vehicle_testing {
namespace {

constexpr int kStepsPerSecond = 50;
constexpr float kHazardX = 30.0f;     // where the hazard stands on the road
constexpr float kBuggyLength = 4.0f;  // metres: past the hazard by this, it got through

// Counts the crash reports the HUD would act on.
class CrashEar : public engine::Behaviour {
public:
    void onEnable() override { ZorEvents::ZorActionCall.subscribe<&CrashEar::Heard>(*this); }
    void onDisable() override { ZorEvents::ZorActionCall.unsubscribe<&CrashEar::Heard>(*this); }
    void Heard(const Sender& sender) {
        if (sender.textContains("crashCar")) ++crashReports;
    }
    int crashReports = 0;
};

class BuggyHazards : public TemplateWorld {
protected:
    BuggyHazards() {
        Car::hasNitrous = false;
        CollisionHandler::destroyExplosion();
        ear = world.createObject("Hud")->addComponent<CrashEar>();
        road(-20.0f, 200.0f);
    }
    ~BuggyHazards() override { CollisionHandler::destroyExplosion(); }

    engine::SceneObject* place(const std::string& templateName, const engine::Vec3& position) {
        return engine::spawn(world, scenes.templates().get(templateName), position);
    }
    // The buggy on the road at the start, its run started and its throttle held.
    engine::SceneObject* drive() {
        buggy = engine::spawn(world, scenes.templates().get("Car4"), {0.0f, 1.0f, 0.0f});
        if (buggy == nullptr) return nullptr;
        steps(kStepsPerSecond);
        buggy->component<Car>()->setLifeState(PlayerStates::Alive);
        throttle(1.0f);
        return buggy;
    }
    float x() const { return buggy->transform().worldPosition().x; }

    CrashEar* ear = nullptr;
    engine::SceneObject* buggy = nullptr;
};

TEST_F(BuggyHazards, WhatTheBuggyRunsIntoOnTheRoad) {
    struct Case {
        const char* hazard;
        float height;  // of the hazard's centre above the road
        bool crashes;
        const char* whole;  // the part the hit switches off ("." the hazard)
    };
    const Case cases[] = {
        {"Barrel", 0.5f, false, "Barrel"},
        {"BreakableBox", 0.5f, false, "BreakableBox"},
        {"Bomb", 0.9f, true, "."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hazard);
        world.destroyAllObjects();
        CollisionHandler::destroyExplosion();
        ear = world.createObject("Hud")->addComponent<CrashEar>();
        road(-20.0f, 200.0f);
        engine::SceneObject* hazard = place(c.hazard, {kHazardX, c.height, 0.0f});
        ASSERT_NE(hazard, nullptr);
        ASSERT_NE(drive(), nullptr);
        steps(6 * kStepsPerSecond);

        engine::SceneObject& whole =
            std::string(c.whole) == "." ? *hazard : hazard->transform().find(c.whole)->object();
        EXPECT_FALSE(whole.activeSelf()) << "the hit left the hazard whole";
        EXPECT_EQ(CollisionHandler::explosionExists(), c.crashes);
        EXPECT_EQ(ear->crashReports, c.crashes ? 1 : 0);
        if (!c.crashes) {
            EXPECT_GT(x(), kHazardX + kBuggyLength) << "the buggy stopped against it";
        }
        throttle(0.0f);
        steps(1);
    }
}

TEST_F(BuggyHazards, AContinueAfterABombPutsItBackAtItsCheckpointDrivingOn) {
    engine::SceneObject* checkpoint = place("CHECKPOINT", {15.0f, 2.0f, 0.0f});
    ASSERT_NE(checkpoint, nullptr);
    ASSERT_NE(place("Bomb", {40.0f, 0.9f, 0.0f}), nullptr);
    ASSERT_NE(drive(), nullptr);
    auto* car = buggy->component<Car>();
    steps(6 * kStepsPerSecond);
    ASSERT_TRUE(CollisionHandler::explosionExists());
    ASSERT_EQ(ear->crashReports, 1);
    // The HUD marks the car dead on the report; the wreck loses its grip.
    car->setLifeState(PlayerStates::Dead);
    steps(2);
    ASSERT_EQ(car->lifeState(), PlayerStates::None);

    auto* saved = buggy->component<CarCheckPoint>();
    ASSERT_NE(saved, nullptr);
    saved->ResetCarToCheckPoint();
    const engine::Vec3 marker = checkpoint->transform().child(0)->worldPosition();
    EXPECT_NEAR(x(), marker.x, 0.01f);
    EXPECT_FALSE(CollisionHandler::explosionExists());
    EXPECT_EQ(car->lifeState(), PlayerStates::Alive);
    EXPECT_TRUE(car->enabled());
    for (const auto& wheel : car->wheelColliders)
        EXPECT_GT(wheel->forwardFriction().stiffness, 0.5f) << "the wreck's lost grip stayed";

    steps(2 * kStepsPerSecond);
    EXPECT_GT(x(), marker.x + 5.0f) << "the buggy does not drive on from its checkpoint";
}

}  // namespace
}  // namespace vehicle_testing
