// A car on its roof or side touching the ground, a car that falls below the course,
// and a car kept off the ground too long.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "CrashWorld.h"
#include "core/Gamecontroller.h"
#include "level/KillHeight.h"
#include "vehicle/CarCheckPoint.h"
#include "vehicle/CarCrashScript.h"
#include "vehicle/CollisionHandler.h"

namespace crash_testing {
namespace {

// Puts the car into bad positions by hand, lets game time run and checks whether it crashes or is
// put back on the course. A crash shows in up to three ways: the "crashCar" call heard on the bus,
// the burning car and the disabled user control. The roof cases depend on two things meeting, a
// timed check that sets isFliped and a touch with a trigger of the right tag, so the order in
// which a test brings them about matters. The remaining cases cover the kill height below the
// course and the limit on time off the ground.
struct FlipCase {
    const char* tag;
    bool onRoof;
    bool crashes;
};

class Flips : public CrashWorld, public ::testing::WithParamInterface<FlipCase> {};

// The patch is placed only after the flip check has run, so the touch begins with isFliped already
// decided. A crash needs both the roof position and a matching tag.
TEST_P(Flips, TriggerTouchedByTheCar) {
    const FlipCase& flip = GetParam();
    if (flip.onRoof) {
        // The third angle is the roll: 180 degrees lays the car on its roof, while the yaw of 90
        // keeps it pointing along the course. Upright cases keep the starting pose.
        car().transform().setWorldPositionAndRotation({0.0f, 1.5f, 0.0f},
                                                      engine::quatFromEuler({0.0f, 90.0f, 180.0f}));
    }
    seconds(1.5f);  // settled, and looked at by the flip check
    EXPECT_EQ(carPart<CarCrashScript>().isFliped, flip.onRoof);
    // Centred on wherever the car has settled, so that it overlaps the car at once without any
    // driving.
    box("Patch", flip.tag, car().transform().worldPosition(), {3.0f, 3.0f, 3.0f}, true);
    seconds(1.5f);

    EXPECT_EQ(countHeard("script crashCar"), flip.crashes ? 1 : 0);
    EXPECT_EQ(carIsBurning(), flip.crashes);
    EXPECT_EQ(carPart<CarUserControl>().enabled(), !flip.crashes);
}

// Tags are compared with case: "Ground" crashes the car and "ground" does not. The last row shows
// that the right tag alone is not enough for an upright car.
INSTANTIATE_TEST_SUITE_P(
    Tags, Flips,
    ::testing::Values(FlipCase{"Ground", true, true}, FlipCase{"metalRamp", true, true},
                      FlipCase{"Road", true, false}, FlipCase{"ground", true, false},
                      FlipCase{"Ground", false, false}),
    [](const auto& flipCase) {
        // The pose is part of the name because "Ground" occurs twice, and GoogleTest needs unique
        // names made of letters, digits and underscores.
        return std::string(flipCase.param.tag) + (flipCase.param.onRoof ? "_OnRoof" : "_Upright");
    });

TEST_F(CrashWorld, FlipCheckWaitsWhileTheCarIsNotAlive) {
    carPart<CarUserControl>().currentState = PlayerStates::Dead;
    car().transform().setWorldPositionAndRotation({0.0f, 1.5f, 0.0f},
                                                  engine::quatFromEuler({0.0f, 90.0f, 180.0f}));
    seconds(1.5f);
    EXPECT_FALSE(carPart<CarCrashScript>().isFliped);
    carPart<CarUserControl>().currentState = PlayerStates::Alive;
    // Must be long enough to contain one flip check; a longer check interval would need a longer
    // wait here.
    seconds(0.6f);
    EXPECT_TRUE(carPart<CarCrashScript>().isFliped);
}

TEST_F(CrashWorld, SkidMarksShowOnlyWhileAllWheelsAreDown) {
    engine::SceneObject& marks = car().transform().find("SkidMarks")->object();
    EXPECT_TRUE(marks.activeSelf());
    car().transform().setWorldPosition({0.0f, 8.0f, 0.0f});
    frames(3);
    EXPECT_FALSE(marks.activeSelf());
}

TEST_F(CrashWorld, ACarThatLandsOnItsRoofCrashesWhileSlidingOnIt) {
    // Roof down onto the ground between two flip checks: the sensor's first touch
    // comes while the car still counts as upright.
    carPart<CarCrashScript>().lastCheckedtime = world.time().levelTime();
    car().transform().setWorldPositionAndRotation({0.0f, 1.5f, 0.0f},
                                                  engine::quatFromEuler({0.0f, 90.0f, 180.0f}));
    // A trigger large enough to enclose the car, so the roof stays in contact while the car moves.
    box("Road", "Ground", {0.0f, 1.5f, 0.0f}, {6.0f, 3.0f, 3.0f}, true);
    frames(2);
    // These two asserts secure the situation under test: the roof is touching, but the flip is not
    // yet known. The crash must then come from the lasting contact once a later check sets the
    // flag, without a second touch.
    ASSERT_FALSE(carPart<CarCrashScript>().isFliped);
    ASSERT_TRUE(carPart<CarCrashScript>().roofOnTheGround());
    seconds(2.0f);
    EXPECT_TRUE(carIsBurning());
    EXPECT_EQ(countHeard("script crashCar"), 1);
}

struct RollCase {
    float roll;  // degrees about the car's forward axis
    bool crashes;
};

class Rolls : public CrashWorld, public ::testing::WithParamInterface<RollCase> {};

TEST_P(Rolls, ACarOnItsSideWithTheRoofOnTheGroundCrashes) {
    car().transform().setWorldPositionAndRotation(
        {0.0f, 1.5f, 0.0f}, engine::quatFromEuler({0.0f, 90.0f, GetParam().roll}));
    // Without gravity the car keeps the roll it was given instead of falling back onto its wheels.
    // The trigger is the same in both cases, so the angle alone decides.
    carBody().setUseGravity(false);
    box("Road", "Ground", {0.0f, 1.5f, 0.0f}, {6.0f, 3.0f, 3.0f}, true);
    seconds(2.0f);
    EXPECT_EQ(carIsBurning(), GetParam().crashes);
}

INSTANTIATE_TEST_SUITE_P(Angles, Rolls,
                         ::testing::Values(RollCase{90.0f, true}, RollCase{25.0f, false}),
                         [](const auto& rollCase) {
                             // The cast drops fractions, so 25 and 25.5 would get the same name,
                             // and a negative angle would put a minus sign into it, which
                             // GoogleTest does not accept.
                             return "Roll" + std::to_string(static_cast<int>(rollCase.param.roll));
                         });

TEST_F(CrashWorld, ACarThatFallsBelowTheCourseCrashesThroughTheNormalCrash) {
    // The floor's underside is at -1: the car is given up on 20 m below it.
    ASSERT_TRUE(carPart<CarCrashScript>().killHeight().has_value());
    EXPECT_NEAR(*carPart<CarCrashScript>().killHeight(), -21.0f, 1e-3f);
    car().transform().setWorldPosition({60.0f, 2.0f, 0.0f});  // beyond the floor's end
    // From 2 m up, the car has 23 m to fall to reach -21. Under ordinary gravity that takes a
    // little over two seconds, so it is still above the limit here and well past it after the next
    // wait.
    seconds(1.5f);
    EXPECT_FALSE(carIsBurning());
    seconds(2.5f);
    EXPECT_LT(car().transform().worldPosition().y, -21.0f);
    EXPECT_TRUE(carIsBurning());
    EXPECT_FALSE(carPart<CarUserControl>().enabled());
    EXPECT_EQ(countHeard("script crashCar"), 1);
}

// The rule in numbers: the underside of the lowest solid collider less 20 m, so -1 gives -21 and
// -34.5 gives -54.5. A height given by the level replaces this even when a deeper pit exists.
TEST_F(CrashWorld, TheKillHeightComesFromTheLowestGroundUnlessTheLevelGivesOne) {
    struct Case {
        const char* what;
        bool pitBox;        // a solid box, turned on its end, whose underside is at -34.5
        bool pitIsTrigger;  // triggers are not ground
        float given;        // the level controller's KillHeight
        float expected;
    };
    // Marks a case without a level controller; it is copied unchanged, so the exact comparison
    // below is reliable.
    const float none = Gamecontroller::kKillHeightFromColliders;
    const Case cases[] = {
        {"floor only", false, false, none, -21.0f},
        {"a deep pit", true, false, none, -54.5f},
        {"a trigger in the pit", true, true, none, -21.0f},
        {"given by the level", true, false, -5.0f, -5.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<engine::SceneObject*> made;
        if (c.pitBox) {
            engine::SceneObject& pit =
                box("Pit", "Ground", {30.0f, -30.0f, 0.0f}, {9.0f, 1.0f, 1.0f}, c.pitIsTrigger);
            // Standing on end, the 9 m side is vertical: -30 - 4.5 = -34.5. Ignoring the rotation
            // would give an underside of -30.5 and a kill height of -50.5.
            pit.transform().setLocalEulerAngles({0.0f, 0.0f, 90.0f});
            made.push_back(&pit);
        }
        if (c.given != none) {
            made.push_back(world.createObject("Level"));
            made.back()->addComponent<Gamecontroller>()->KillHeight = c.given;
        }
        const std::optional<float> height = levelKillHeight(world);
        ASSERT_TRUE(height.has_value());
        EXPECT_NEAR(*height, c.expected, 1e-3f);
        // Removed at once, because the next case measures without a frame in between: a solid pit
        // left over would turn the expected -21 into -54.5.
        for (engine::SceneObject* object : made) world.destroyNow(object);
    }
}

class LongFlights : public CrashWorld, public ::testing::WithParamInterface<bool> {};

TEST_P(LongFlights, CarOffTheGroundTooLongGoesBackToTheLastCheckpointOnceAndDrivesOn) {
    const bool passedACheckpoint = GetParam();
    // Before any checkpoint the car goes back to the spawn point; after one, to that gate's
    // ReturnPosition.
    engine::Vec3 expected = world.find("SpawnPoint")->transform().worldPosition();
    if (passedACheckpoint) {
        engine::SceneObject& gate = place("CHECKPOINT", {5.0f, 2.0f, 0.0f});
        expected = gate.transform().find("ReturnPosition")->worldPosition();
        launchCar(8.0f);
        seconds(1.5f);
        // Makes sure the gate was really counted, otherwise the return point checked below would
        // be the wrong one.
        ASSERT_EQ(carPart<CarCheckPoint>().checkPointCount, 1);
    }
    // With gravity off and the velocity cleared below, the car hangs still, so any change in its
    // position comes from being put back.
    carBody().setUseGravity(false);
    car().transform().setWorldPosition({20.0f, 20.0f, 0.0f});
    carBody().setVelocity({0.0f, 0.0f, 0.0f});
    // 0.3 a frame passes 100 in the 334th frame without all wheels down.
    frames(330);
    EXPECT_NEAR(car().transform().worldPosition().x, 20.0f, 0.01f);
    // After 330 frames the count is 99.0, so the car has not moved; six more bring it to 100.8.
    // The margin on both sides allows for a frame more or less.
    frames(6);
    EXPECT_NEAR(glm::distance(car().transform().worldPosition(), expected), 0.0f, 0.05f);
    EXPECT_NEAR(car().transform().forward().x, 1.0f, 1e-3f);

    // Put back once: left where it hangs, it is not pulled back again.
    car().transform().setWorldPosition({12.0f, 20.0f, 0.0f});
    // One frame is enough: a count still above 100 would pull the car back on the very next frame.
    frames(1);
    EXPECT_NEAR(car().transform().worldPosition().x, 12.0f, 0.01f);

    // Back on the ground it answers the throttle.
    carBody().setUseGravity(true);
    car().transform().setWorldPosition(expected);
    // Gives the car time to settle on its wheels before the starting position is taken, so the
    // distance measured comes from the throttle.
    seconds(1.0f);
    const float before = car().transform().worldPosition().x;
    holdThrottle(1.0f);
    seconds(1.5f);
    EXPECT_GT(car().transform().worldPosition().x, before + 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Passed, LongFlights, ::testing::Bool(), [](const auto& passed) {
    return std::string(passed.param ? "AfterACheckpoint" : "BeforeAnyCheckpoint");
});

}  // namespace
}  // namespace crash_testing
