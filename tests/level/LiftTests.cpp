// The lift template with the real car: it waits for the car, carries it up to the
// upper height and back down, and keeps shuttling.

#include <algorithm>

#include "MechanismWorld.h"
#include "level/LiftMechanics.h"

namespace level_testing {
namespace {

constexpr float kLiftFoot = 10.0f;  // where the road meets the lift
constexpr float kLower = -0.25f;    // the template's platform centre at rest (top at 0)
constexpr float kUpper = 5.75f;

class Lift : public MechanismWorld {
protected:
    void SetUp() override {
        road(-20.0f, kLiftFoot);
        lift = prop("Lift", {kLiftFoot, 0.0f, 0.0f});
        ASSERT_NE(lift, nullptr);
        platform = &object("Lift/Platform");
        // A stop at the far end so the car stays aboard once it is on.
        wall(kLiftFoot + 7.8f, 2.0f, platform);
        car = spawn("Car1", {kLiftFoot - 7.0f, kSpawnHeight, 0.0f});
        ASSERT_NE(car.object, nullptr);
        seconds(1.0f);
    }
    // Drives on until the lift has noticed the car; false when it never did.
    bool driveUntilTriggered() {
        throttle(1.0f);
        for (int i = 0; i < 10 * kStepsPerSecond && !mechanics()->doOnce; ++i) steps(1);
        return mechanics()->doOnce;
    }
    LiftMechanics* mechanics() { return object("Lift/Trigger").component<LiftMechanics>(); }
    float platformHeight() const { return platform->transform().worldPosition().y; }
    float carHeight() const { return car.object->transform().worldPosition().y; }

    engine::SceneObject* lift = nullptr;
    engine::SceneObject* platform = nullptr;
    vehicle_testing::SpawnedCar car;
};

TEST_F(Lift, RestsUntilTheCarDrivesOnThenCarriesItBetweenItsHeights) {
    seconds(3.0f);
    EXPECT_NEAR(platformHeight(), kLower, 1e-3f) << "moved before the car came";

    // From the moment the car touches the trigger: a 1 s wait, then 3 s up at 2 m/s.
    ASSERT_TRUE(driveUntilTriggered());
    seconds(0.8f);
    throttle(0.0f);
    EXPECT_NEAR(platformHeight(), kLower, 1e-3f) << "set off before its wait was over";
    EXPECT_GT(car.object->transform().worldPosition().x, kLiftFoot + 2.0f) << "not aboard";
    const float carOnLift = carHeight();
    float highestPlatform = kLower;
    float highestCar = carOnLift;
    for (int i = 0; i < 4 * kStepsPerSecond; ++i) {
        steps(1);
        highestPlatform = std::max(highestPlatform, platformHeight());
        highestCar = std::max(highestCar, carHeight());
    }
    EXPECT_GE(highestPlatform, kUpper);
    EXPECT_LT(highestPlatform, kUpper + 0.2f) << "overshot its upper stop";
    EXPECT_GT(highestCar, carOnLift + (kUpper - kLower) - 0.3f) << "the car did not ride up";

    // A wait at the top, 3 s down, and waiting at the foot: back where it started.
    seconds(4.0f);
    EXPECT_LE(platformHeight(), kLower);
    EXPECT_GT(platformHeight(), kLower - 0.2f) << "overshot its lower stop";
    EXPECT_NEAR(carHeight(), carOnLift, 0.3f) << "the car did not ride down";
    const float carX = car.object->transform().worldPosition().x;
    EXPECT_GT(carX, kLiftFoot);
    EXPECT_LT(carX, kLiftFoot + 8.0f) << "the car fell off the platform";

    // And it sets off again by itself.
    seconds(2.5f);
    EXPECT_GT(platformHeight(), kLower + 1.0f) << "stopped shuttling";
}

TEST_F(Lift, ACarThatComesBackDoesNotStartItAgain) {
    ASSERT_TRUE(driveUntilTriggered());
    throttle(0.0f);
    LiftMechanics* trigger = mechanics();
    EXPECT_TRUE(trigger->hasPendingCall("GoUp"));
    // Out of the trigger and back in before the lift has set off.
    car.object->transform().setWorldPosition({kLiftFoot - 5.0f, kSpawnHeight, 0.0f});
    steps(5);
    car.object->transform().setWorldPosition({kLiftFoot + 3.0f, kSpawnHeight, 0.0f});
    steps(5);
    EXPECT_FALSE(trigger->hasPendingCall("GoDown"));
    // Past the first call's second, before a second entry's call would come.
    seconds(0.9f);
    EXPECT_TRUE(trigger->moveUp);
    EXPECT_FALSE(trigger->hasPendingCall());
}

}  // namespace
}  // namespace level_testing
