// Continuing after a crash: back to the last checkpoint, or a level restart.

#include "VehicleWorld.h"
#include "core/ZorEvents.h"
#include "vehicle/CarCheckPoint.h"
#include "vehicle/CollisionHandler.h"

namespace vehicle_testing {
namespace {

// The tests build a car, put a trigger gate where it stands and step the world, so that a
// checkpoint is passed through physics and not by a direct call. They then call the reset
// themselves and compare the car, the world and the recorded bus lines with what a continue should
// leave. The car has to be built first, because that fills the pointers the tests use, and the
// steps have to come before the reset, or no checkpoint has been counted yet.
class CheckPoints : public VehicleWorld {
protected:
    TestCar resettableCar() {
        ground(200.0f);
        world.createObject("SpawnPoint");
        TestCar made = car();
        control = made.object->addComponent<CarUserControl>();
        made.object->addComponent<CollisionHandler>();
        checkPoint = made.object->addComponent<CarCheckPoint>();
        return made;
    }
    // The return point is set in world coordinates after parenting, so the gate's own position
    // doesn't shift it: a gate at x = 0 with a point at x = 30 returns the car to 30.
    engine::SceneObject* checkPointAt(const std::string& name, float x,
                                      const engine::Vec3& returnPoint) {
        engine::SceneObject* gate = trigger(name, {x, 1.0f, 0.0f});
        engine::SceneObject* mark = world.createObject("Return", &gate->transform());
        mark->transform().setWorldPosition(returnPoint);
        return gate;
    }

    // Valid only once resettableCar() has added the component, since the search result is
    // dereferenced unchecked.
    CollisionHandler& handler() { return *world.findComponent<CollisionHandler>(); }

    CarUserControl* control = nullptr;
    CarCheckPoint* checkPoint = nullptr;
};

TEST_F(CheckPoints, ContinuePutsTheCarBackAtTheLastCheckPointAliveAndCalm) {
    TestCar made = resettableCar();
    TestHazard barrel = breakable(*world.createObject("Barrel"));
    // Broken beforehand so that the reset has a prop to make whole.
    barrel.reaction->ProcessAction();
    checkPointAt("CHECKPOINT_1", 0.0f, {30.0f, 2.0f, 0.0f});
    steps(10);
    ASSERT_EQ(checkPoint->checkPointCount, 1);
    // Taken before the crash, because the wreck's values differ and couldn't serve as the
    // reference.
    const float ownMass = made.body->mass();
    const float ownTorque = made.drive->m_FullTorqueOverAllWheels;

    handler().CreateExplosion();
    control->currentState = PlayerStates::Dead;
    made.object->transform().setLocalEulerAngles({0.0f, 90.0f, 180.0f});  // the wreck on its roof
    // These steps let the car react to being dead, so the reset starts from a real wreck and not
    // just a changed state field.
    steps(5);
    // Time stands still when the reset is called, so the scale of 1 expected below must come from
    // the reset.
    world.setTimeScale(0.0f);
    bus->lines.clear();
    checkPoint->ResetCarToCheckPoint();

    EXPECT_EQ(made.object->transform().worldPosition(), engine::Vec3(30.0f, 2.0f, 0.0f));
    // The wreck was already turned 90 degrees, which faces it along x; the reset has to keep that
    // heading while undoing the roll of 180.
    EXPECT_NEAR(made.object->transform().forward().x, 1.0f, 1e-5f);
    EXPECT_EQ(made.body->velocity(), engine::Vec3(0.0f));
    EXPECT_FLOAT_EQ(made.body->mass(), ownMass);
    EXPECT_EQ(world.time().timeScale, 1.0f);
    EXPECT_EQ(CollisionHandler::explosion(), nullptr);
    EXPECT_EQ(control->currentState, PlayerStates::Alive);
    EXPECT_TRUE(made.drive->enabled());
    // The wreck's drive model was stopped dead; the car gets its own pull back.
    EXPECT_FLOAT_EQ(made.drive->m_FullTorqueOverAllWheels, ownTorque);
    EXPECT_FALSE(barrel.broken());
    // Comparing the whole list checks the order too, and that nothing else was sent.
    EXPECT_EQ(bus->lines, (std::vector<std::string>{"OnCheckPointReset:", "StopLoopSound:FireLoop",
                                                    "PlayLoopSound:PortAreaMusic"}));
    // The car drives on upright: its own steps do not bring the wreck's pose back.
    steps(2);
    // An up.y of 0.99 allows a tilt of about 8 degrees.
    EXPECT_GT(made.object->transform().up().y, 0.99f);
}

TEST_F(CheckPoints, MusicFollowsTheWorldOfTheScene) {
    struct Case {
        const char* scene;
        const char* music;
    };
    TestCar made = resettableCar();
    checkPointAt("CHECKPOINT", 0.0f, {30.0f, 2.0f, 0.0f});
    steps(10);
    for (const Case c : {Case{"desert03", "BG_MUSIC"}, Case{"DESERTbonus", "BG_MUSIC"},
                         Case{"portarea07", "PortAreaMusic"}}) {
        // Only the scene's name changes and its id is kept, so the same car and its return point
        // serve all three cases. The two desert names differ in case and still expect the same
        // music.
        world.setActiveScene(world.activeSceneId(), c.scene, 2);
        bus->lines.clear();
        checkPoint->ResetCarToCheckPoint();
        EXPECT_EQ(bus->lines.back(), std::string("PlayLoopSound:") + c.music) << c.scene;
    }
}

TEST_F(CheckPoints, OnlyUpperCaseCheckPointsMoveTheReturnPosition) {
    TestCar made = resettableCar();
    checkPointAt("CheckPoint", 0.0f, {30.0f, 2.0f, 0.0f});
    // As many steps as it takes an upper-case gate to be counted in the tests above, so the count
    // of 0 comes down to the name.
    steps(10);
    EXPECT_EQ(checkPoint->checkPointCount, 0);
    // With nothing passed, continuing restarts the level (no scene manager here:
    // the car stays where it is).
    const engine::Vec3 before = made.object->transform().worldPosition();
    checkPoint->ResetCarToCheckPoint();
    EXPECT_EQ(made.object->transform().worldPosition(), before);
}

TEST_F(CheckPoints, ACheckPointWithoutAChildKeepsTheLastReturnPosition) {
    TestCar made = resettableCar();
    checkPointAt("CHECKPOINT_A", 0.0f, {30.0f, 2.0f, 0.0f});
    // The first gate has to be counted before the second exists, so that the one without a child
    // is the last passed.
    steps(5);
    trigger("CHECKPOINT_B", {0.0f, 1.0f, 0.0f});
    steps(5);
    // A gate without a return point still counts, so the count can run ahead of the stored
    // position.
    EXPECT_EQ(checkPoint->checkPointCount, 2);
    checkPoint->ResetCarToCheckPoint();
    EXPECT_EQ(made.object->transform().worldPosition(), engine::Vec3(30.0f, 2.0f, 0.0f));
}

}  // namespace
}  // namespace vehicle_testing
