// A car on its roof touching the ground, and a car kept off the ground too long.

#include <gtest/gtest.h>

#include <string>

#include "CrashWorld.h"
#include "vehicle/CarCrashScript.h"
#include "vehicle/CollisionHandler.h"

namespace crash_testing {
namespace {

struct FlipCase {
    const char* tag;
    bool onRoof;
    bool crashes;
};

class Flips : public CrashWorld, public ::testing::WithParamInterface<FlipCase> {};

TEST_P(Flips, TriggerTouchedByTheCar) {
    const FlipCase& flip = GetParam();
    if (flip.onRoof) {
        car().transform().setWorldPositionAndRotation({0.0f, 1.5f, 0.0f},
                                                      engine::quatFromEuler({0.0f, 90.0f, 180.0f}));
    }
    seconds(1.5f);  // settled, and looked at by the flip check
    EXPECT_EQ(carPart<CarCrashScript>().isFliped, flip.onRoof);
    box("Patch", flip.tag, car().transform().worldPosition(), {3.0f, 3.0f, 3.0f}, true);
    seconds(1.5f);

    EXPECT_EQ(countHeard("script crashCar"), flip.crashes ? 1 : 0);
    EXPECT_EQ(carIsBurning(), flip.crashes);
    EXPECT_EQ(carPart<CarUserControl>().enabled(), !flip.crashes);
}

INSTANTIATE_TEST_SUITE_P(
    Tags, Flips,
    ::testing::Values(FlipCase{"Ground", true, true}, FlipCase{"metalRamp", true, true},
                      FlipCase{"Road", true, false}, FlipCase{"ground", true, false},
                      FlipCase{"Ground", false, false}),
    [](const auto& flipCase) {
        return std::string(flipCase.param.tag) + (flipCase.param.onRoof ? "_OnRoof" : "_Upright");
    });

TEST_F(CrashWorld, FlipCheckWaitsWhileTheCarIsNotAlive) {
    carPart<CarUserControl>().currentState = PlayerStates::Dead;
    car().transform().setWorldPositionAndRotation({0.0f, 1.5f, 0.0f},
                                                  engine::quatFromEuler({0.0f, 90.0f, 180.0f}));
    seconds(1.5f);
    EXPECT_FALSE(carPart<CarCrashScript>().isFliped);
    carPart<CarUserControl>().currentState = PlayerStates::Alive;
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

TEST_F(CrashWorld, CarOffTheGroundTooLongIsPutBackAtTheStartPointUntilItLands) {
    carBody().setUseGravity(false);
    car().transform().setWorldPosition({3.0f, 20.0f, 0.0f});
    // 0.3 a frame passes 100 in the 334th frame without all wheels down.
    frames(330);
    EXPECT_NEAR(car().transform().worldPosition().x, 3.0f, 0.01f);
    frames(6);
    EXPECT_NEAR(car().transform().worldPosition().x, -10.0f, 0.01f);
    EXPECT_NEAR(car().transform().worldPosition().y, 2.0f, 0.01f);
    EXPECT_NEAR(car().transform().eulerAngles().y, 90.0f, 0.1f);

    // Still in the air: put back again in every frame.
    car().transform().setWorldPosition({6.0f, 20.0f, 0.0f});
    frames(1);
    EXPECT_NEAR(car().transform().worldPosition().x, -10.0f, 0.01f);

    // Down on its wheels the count starts over and the car stays where it is.
    carBody().setUseGravity(true);
    seconds(2.0f);
    car().transform().setWorldPosition({6.0f, 0.9f, 0.0f});
    seconds(1.0f);
    EXPECT_NEAR(car().transform().worldPosition().x, 6.0f, 0.3f);
}

}  // namespace
}  // namespace crash_testing
