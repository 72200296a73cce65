// Crashes: hazards blow the car up once until the explosion is cleared, a car on its
// roof crashes on ground triggers, impacts sound by time in the air.

#include "VehicleWorld.h"
#include "engine/physics/Collision.h"
#include "vehicle/CarCrashScript.h"
#include "vehicle/CarHitSound.h"
#include "vehicle/CollisionHandler.h"

namespace vehicle_testing {
namespace {

class Crashes : public VehicleWorld {
protected:
    // A car floating at `position`; `speed` m/s along +X runs it into what lies ahead.
    TestCar crashableCar(const engine::Vec3& position, float speed = 0.0f) {
        TestCar made = car(position);
        made.body->setUseGravity(false);
        made.body->setVelocity({speed, 0.0f, 0.0f});
        control = made.object->addComponent<CarUserControl>();
        handler = made.object->addComponent<CollisionHandler>();
        return made;
    }
    TestHazard hazard(const std::string& name, const engine::Vec3& position) {
        return breakable(*solid(name, position, {1.0f, 3.0f, 3.0f}));
    }

    CarUserControl* control = nullptr;
    CollisionHandler* handler = nullptr;
};

TEST_F(Crashes, ABombBlowsTheCarUpOnceAndReportsTheCrashASecondLater) {
    TestCar made = crashableCar({0.0f, 3.0f, 0.0f}, 10.0f);
    TestHazard bomb = hazard("Bomb", {4.0f, 3.0f, 0.0f});
    steps(25);
    ASSERT_NE(CollisionHandler::explosion(), nullptr);
    EXPECT_TRUE(bomb.broken());
    EXPECT_EQ(bus->count("PlaySingleShotClip:BombExplode"), 1);
    EXPECT_EQ(bus->count("ZorActionCall:crashCar"), 0);
    steps(50);
    EXPECT_EQ(bus->count("ZorActionCall:crashCar"), 1);

    // The guard is shared: another car's bomb is ignored while the explosion burns.
    crashableCar({20.0f, 3.0f, 0.0f}, 10.0f);
    TestHazard second = hazard("Bomb", {24.0f, 3.0f, 0.0f});
    steps(60);
    EXPECT_FALSE(second.broken());
    EXPECT_EQ(bus->count("ZorActionCall:crashCar"), 1);

    // Once the explosion is gone (the checkpoint reset clears it), bombs crash again.
    world.destroy(CollisionHandler::explosion());
    crashableCar({40.0f, 3.0f, 0.0f}, 10.0f);
    TestHazard third = hazard("Bomb", {44.0f, 3.0f, 0.0f});
    steps(80);
    EXPECT_TRUE(third.broken());
    EXPECT_EQ(bus->count("ZorActionCall:crashCar"), 2);
    (void)made;
}

TEST_F(Crashes, HazardsReactByTheirExactName) {
    struct Case {
        const char* name;
        const char* sound;  // one-shot expected, or null
        bool crashes;
        int crashReports;
    };
    const Case cases[] = {
        {"Barrel", nullptr, false, 0},
        {"BreakableBox", "PlaySingleShotClip:CrateBreak", false, 0},
        {"DeathBarrel", "PlaySingleShotClip:BombExplode", true, 2},
        {"DangerZone", "PlaySingleShotClip:BombExplode", true, 1},
        {"bomb", nullptr, false, 0},
    };
    float x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bus->lines.clear();
        if (CollisionHandler::explosion() != nullptr) world.destroy(CollisionHandler::explosion());
        TestCar made = crashableCar({x, 3.0f, 0.0f}, 10.0f);
        hazard(c.name, {x + 4.0f, 3.0f, 0.0f});
        steps(90);
        EXPECT_EQ(CollisionHandler::explosion() != nullptr, c.crashes);
        if (c.sound != nullptr) {
            EXPECT_EQ(bus->count(c.sound), 1);
        }
        EXPECT_EQ(bus->count("ZorActionCall:crashCar"), c.crashReports);
        world.destroyNow(made.object);
        x += 30.0f;
    }
}

TEST_F(Crashes, ACarOnItsRoofCrashesOnGroundTriggersOnly) {
    struct Case {
        const char* tag;
        bool crashes;
    };
    float x = 0.0f;
    for (const Case c : {Case{"Untagged", false}, Case{"Ground", true}, Case{"metalRamp", true}}) {
        SCOPED_TRACE(c.tag);
        bus->lines.clear();
        TestCar made = crashableCar({x, 3.0f, 0.0f});
        made.object->transform().setLocalEulerAngles({0.0f, 90.0f, 180.0f});  // wheels up
        made.object->addComponent<CarCrashScript>();
        steps(30);  // the flip test runs every half second
        trigger("Zone", {x, 3.0f, 0.0f})->setTag(c.tag);
        steps(60);
        EXPECT_EQ(bus->count("ZorActionCall:crashCar"), c.crashes ? 1 : 0);
        EXPECT_EQ(control->enabled(), !c.crashes);
        if (CollisionHandler::explosion() != nullptr) world.destroy(CollisionHandler::explosion());
        world.destroyNow(made.object);
        steps(1);
        x += 30.0f;
    }
}

TEST_F(Crashes, ImpactSoundsAreGradedByTimeSinceTheLastOne) {
    TestCar made = car({0.0f, 50.0f, 0.0f});
    made.body->setUseGravity(false);
    auto* sound = made.object->addComponent<CarHitSound>();
    steps(1);
    struct Case {
        int stepsInTheAir;
        const char* heard;  // null: nothing
    };
    const Case cases[] = {
        {75, "carHitMedium"},  // 1.5 s
        {25, nullptr},         // 0.5 s after that
        {50, "carHitMedium"},  // 1.5 s since the last sound: the quiet bump did not count
        {45, "carHit"},        // 0.9 s
        {110, "carHitFinal"},
    };
    for (const Case& c : cases) {
        steps(c.stepsInTheAir);
        bus->lines.clear();
        sound->onCollisionEnter(engine::Collision{});
        if (c.heard == nullptr) {
            EXPECT_TRUE(bus->lines.empty());
        } else {
            EXPECT_EQ(bus->lines,
                      std::vector<std::string>{std::string("PlaySingleShotClip:") + c.heard});
        }
    }
}

}  // namespace
}  // namespace vehicle_testing
