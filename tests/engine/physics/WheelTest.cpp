// Wheels: a four-wheeled test car on its suspension, driving, braking, spinning and
// lifted; the tyre's friction curve; and level geometry moved under a body.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "SimulationScene.h"
#include "engine/physics/PhysicsSimulation.h"

namespace physics_test {
namespace {

// Facing +X, as the game's cars do (yaw 90 degrees).
const Pose kCarStart{{-10.0f, 1.2f, 0.0f},
                     glm::angleAxis(std::numbers::pi_v<float> / 2, Vec3{0, 1, 0})};

// The car's front is +Z in its own frame; the start pose's quarter turn about Y points that along
// world +X.
Vec3 forwardOf(const PhysicsSimulation& world, BodyId body) {
    return world.pose(body).rotation * Vec3{0, 0, 1};
}

TEST(Wheels, TestCarSettlesOnItsSuspensionWithEveryWheelDown) {
    PhysicsSimulation world;
    addGround(world);
    const TestCar car = addCar(world, kCarStart);
    run(world, 200);
    EXPECT_TRUE(allGrounded(world, car));
    EXPECT_LT(glm::length(world.velocity(car.body)), 0.02f);
    const Pose body = world.pose(car.body);
    // The dot product of the body's up axis and the world's is the cosine of the tilt, so this
    // allows a lean of about 2.5 degrees.
    EXPECT_NEAR(glm::dot(body.rotation * Vec3{0, 1, 0}, Vec3{0, 1, 0}), 1.0f, 1e-3f);
    for (WheelId id : car.wheels) {
        const Wheel& wheel = world.wheel(id);
        // Resting about the target position: half of the 0.3 m travel.
        EXPECT_NEAR(wheel.travel(), 0.15f, 0.03f);
        // The mounts are symmetrical and the centre of mass is shifted only downwards, so each
        // wheel carries a quarter of the weight: 1000 * 9.81 / 4 = 2452.5 N.
        EXPECT_NEAR(wheel.groundHit().force, 1000.0f * 9.81f / 4.0f, 150.0f);
        EXPECT_NEAR(world.wheelPose(id).position.y, 0.35f, 0.01f);  // the tyre touches y = 0
        EXPECT_NEAR(wheel.groundHit().normal.y, 1.0f, 1e-4f);
    }
}

// What a car's wheel rays may meet is looked up once for all of its wheels: cars whose
// wheels were made in turns, one car on the ground and one on a block 2 m high, must
// each find their own ground under every wheel.
TEST(Wheels, CarsWhoseWheelsWereMadeInTurnsEachStandOnTheirOwnGround) {
    PhysicsSimulation world;
    addGround(world);
    // The block's top is at y = 2, and the ground slab runs on beneath it. A wheel ray that looked
    // up the wrong car's surroundings could therefore still find a surface, but at the wrong
    // height.
    world.createCollider({}, boxShape({6.0f, 2.0f, 8.0f}, {10.0f, 1.0f, 0.0f}));
    const Pose low{{-10.0f, 1.2f, 0.0f}, Quat{1, 0, 0, 0}};
    const Pose high{{10.0f, 3.2f, 0.0f}, Quat{1, 0, 0, 0}};
    BodySettings settings;
    settings.mass = 1000.0f;
    settings.centerOfMass = {0.0f, -0.2f, 0.0f};
    TestCar cars[2];
    for (int c = 0; c < 2; ++c) {
        settings.pose = c == 0 ? low : high;
        cars[c].body = world.createBody(settings);
        world.createCollider(cars[c].body, boxShape({1.6f, 0.5f, 4.0f}));
    }
    WheelSettings wheel;
    wheel.radius = 0.35f;
    wheel.suspensionDistance = 0.3f;
    const Vec3 mounts[4] = {
        {-0.8f, -0.35f, 1.3f}, {0.8f, -0.35f, 1.3f}, {-0.8f, -0.35f, -1.3f}, {0.8f, -0.35f, -1.3f}};
    // The wheel loop is the outer one, so creation alternates between the cars. Using addCar would
    // make four wheels in a row for one car and lose what this test is about.
    for (size_t i = 0; i < 4; ++i) {
        for (TestCar& car : cars)
            car.wheels[i] = world.createWheel(car.body, wheel, Pose{mounts[i]});
    }
    run(world, 200);
    const float groundY[2] = {0.0f, 2.0f};
    for (int c = 0; c < 2; ++c) {
        EXPECT_TRUE(allGrounded(world, cars[c])) << "car " << c;
        for (WheelId id : cars[c].wheels) {
            EXPECT_NEAR(world.wheelPose(id).position.y, groundY[c] + 0.35f, 0.01f) << "car " << c;
        }
    }
}

TEST(Wheels, MotorTorqueDrivesTheCarAlongItsForwardAxisAndTurnsTheWheels) {
    PhysicsSimulation world;
    addGround(world);
    const TestCar car = addCar(world, kCarStart);
    // The car is dropped from above its resting height, so it settles first; otherwise the landing
    // would mix with the drive.
    run(world, 100);
    setMotor(world, car, 400.0f);
    run(world, 100);
    const Vec3 velocity = world.velocity(car.body);
    EXPECT_GT(glm::dot(velocity, forwardOf(world, car.body)), 3.0f);
    // The car faces +X, so speed along z would be sideways drift.
    EXPECT_NEAR(velocity.z, 0.0f, 0.05f);
    EXPECT_GT(world.pose(car.body).position.x, -9.0f);
    const Wheel& wheel = world.wheel(car.wheels[0]);
    // Rolling, not skidding: the spin matches the ground speed.
    const float rolling =
        glm::length(velocity) / 0.35f * 60.0f / (2.0f * std::numbers::pi_v<float>);
    // Speed over radius gives radians per second, and 60 / 2 pi turns that into rpm: 3.5 m/s on a
    // 0.35 m wheel is 10 rad/s, about 95.5 rpm. The 10 % margin leaves room for the slip that a
    // driven wheel needs to push the car.
    EXPECT_NEAR(wheel.rpm(), rolling, rolling * 0.1f);
    EXPECT_GT(wheel.groundHit().forwardSlip, 0.0f);
    EXPECT_LT(std::fabs(wheel.groundHit().sidewaysSlip), 0.01f);
}

TEST(Wheels, BrakeTorqueStopsTheCar) {
    PhysicsSimulation world;
    addGround(world);
    const TestCar car = addCar(world, kCarStart);
    setMotor(world, car, 250.0f);
    run(world, 150);
    // Without real speed first, the checks for a standstill below would pass even if the brakes
    // did nothing.
    ASSERT_GT(glm::length(world.velocity(car.body)), 4.0f);
    // The torque set on a wheel keeps acting from step to step, so it is cleared here or the motor
    // would work against the brakes.
    setMotor(world, car, 0.0f);
    setBrake(world, car, 3000.0f);
    run(world, 200);
    EXPECT_LT(glm::length(world.velocity(car.body)), 0.05f);
    for (WheelId id : car.wheels) EXPECT_NEAR(world.wheel(id).rpm(), 0.0f, 1.0f);
}

TEST(Wheels, LiftedWheelsAreNotGroundedAndSpinFreely) {
    PhysicsSimulation world;
    addGround(world);
    const TestCar car = addCar(world, kCarStart);
    run(world, 100);
    ASSERT_TRUE(allGrounded(world, car));
    // With gravity off and the velocity cleared, the car hangs still at 5 m, and the wheels cannot
    // reach the ground during the steps that follow.
    world.setUseGravity(car.body, false);
    world.setPose(car.body, Pose{{-10.0f, 5.0f, 0.0f}, kCarStart.rotation});
    world.setVelocity(car.body, Vec3{0.0f});
    setMotor(world, car, 50.0f);
    // The wheels get one step to look for ground from the new place before their state is read.
    world.step();
    for (WheelId id : car.wheels) {
        const Wheel& wheel = world.wheel(id);
        EXPECT_FALSE(wheel.isGrounded());
        // With nothing pushing back, the suspension hangs at its full 0.3 m, where a resting wheel
        // sits near 0.15 m.
        EXPECT_FLOAT_EQ(wheel.travel(), 0.3f);
        EXPECT_FALSE(wheel.groundHit().collider.valid());
    }
    // The first reading is taken after one step of torque. Ten more steps must raise it, since no
    // tyre grip holds the wheel back.
    const float spin = world.wheel(car.wheels[0]).rpm();
    run(world, 10);
    EXPECT_GT(world.wheel(car.wheels[0]).rpm(), spin);
}

TEST(Wheels, SpinningOnTheSpotSlipsFarMoreThanRolling) {
    PhysicsSimulation world;
    addGround(world);
    const TestCar car = addCar(world, kCarStart);
    run(world, 100);
    setMotor(world, car, 200.0f);
    // The comparison takes the largest slip among the rolling wheels and the smallest among the
    // spinning ones, so a single wheel behaving wrongly is enough to fail it.
    run(world, 150);
    float rolling = 0.0f;
    for (WheelId id : car.wheels)
        rolling = std::max(rolling, std::fabs(world.wheel(id).groundHit().forwardSlip));

    // A second world starts from the same pose, so the spinning car inherits no speed or wheel
    // spin from the first.
    PhysicsSimulation spotWorld;
    addGround(spotWorld);
    const TestCar stuck = addCar(spotWorld, kCarStart);
    run(spotWorld, 100);
    // This is a hundred times the rolling car's torque, far more than the tyres can pass on, and
    // only a few steps are run so that the car has little time to catch up with its wheels.
    setMotor(spotWorld, stuck, 20000.0f);
    run(spotWorld, 5);
    float spinning = 1e9f;  // the least slipping wheel
    for (WheelId id : stuck.wheels)
        spinning = std::min(spinning, spotWorld.wheel(id).groundHit().forwardSlip);
    // The slip is compared with its sign, unlike the rolling case, so wheels spinning backwards
    // would fail.
    EXPECT_GT(spinning, 1.0f);
    EXPECT_GT(spinning, 10.0f * rolling);
}

TEST(Wheels, FrictionCurveRisesToItsPeakAndFallsToItsAsymptote) {
    const FrictionCurve curve{0.4f, 1.0f, 0.8f, 0.5f, 2.0f};
    struct Case {
        float slip;
        float value;
    };
    // The last number, 2, scales the curve: the peak at slip 0.4 is 1.0 * 2 = 2 and the tail from
    // 0.8 on is 0.5 * 2 = 1. Slip 0.6 is halfway between them, so it gives 1.5. The sign of the
    // slip makes no difference, and beyond 0.8 the value stays level.
    const Case cases[] = {{0.0f, 0.0f}, {0.4f, 2.0f}, {-0.4f, 2.0f},
                          {0.6f, 1.5f}, {0.8f, 1.0f}, {5.0f, 1.0f}};
    for (const Case& c : cases) EXPECT_NEAR(curve.evaluate(c.slip), c.value, 1e-5f) << c.slip;
    // Below the peak only the rise is checked, not exact values, so the shape of that part may
    // change.
    EXPECT_GT(curve.evaluate(0.2f), curve.evaluate(0.1f));
    EXPECT_LT(curve.evaluate(0.2f), 2.0f);
    // The dead car's curve gives no grip at all.
    EXPECT_EQ((FrictionCurve{0.0f, 0.0f, 0.0f, 0.0f, 0.5f}.evaluate(0.3f)), 0.0f);
}

TEST(Wheels, BadWheelSettingsAreRaisedToSafeValues) {
    WheelSettings bad;
    bad.radius = 0.0f;
    bad.mass = -3.0f;
    bad.suspensionDistance = -1.0f;
    // One problem is expected for each of the three bad fields, so a field that loses its check
    // shows up here.
    EXPECT_EQ(wheelProblems(bad).size(), 3u);
    const WheelSettings safe = clampedWheel(bad);
    EXPECT_TRUE(wheelProblems(safe).empty());
    PhysicsSimulation world;
    addGround(world);
    const BodyId body = addBox(world, {0.0f, 1.0f, 0.0f});
    // The bad settings are passed on purpose, not the clamped ones: createWheel has to raise them
    // itself, and the body must still have a finite height after stepping.
    const WheelId wheel = world.createWheel(body, bad, Pose{});
    run(world, 50);
    EXPECT_GT(world.wheel(wheel).settings.radius, 0.0f);
    EXPECT_TRUE(std::isfinite(world.pose(body).position.y));
}

TEST(MovedLevelGeometry, BoxStandingOnARisingPlatformRidesUp) {
    PhysicsSimulation world;
    const ColliderId platform =
        world.createCollider({}, boxShape({4.0f, 0.5f, 4.0f}, {0.0f, -0.25f, 0.0f}));
    // The platform's top starts at y = 0, so a 1 m box centred at 0.5 starts out just resting on
    // it.
    const BodyId box = addBox(world, {0.0f, 0.5f, 0.0f});
    run(world, 50);
    for (int step = 1; step <= 150; ++step) {
        // The platform has no body and is moved by setting its pose before every step, 0.02 m at a
        // time. After 150 steps its centre is at 2.75 and its top at 3.
        world.setColliderPose(platform, Pose{{0.0f, -0.25f + 0.02f * float(step), 0.0f}, {}});
        world.step();
    }
    // The platform's top is at 3 m now; the box stands on it.
    EXPECT_NEAR(world.pose(box).position.y, 3.5f, 0.05f);
}

TEST(MovedLevelGeometry, CarOnARisingLiftRidesUpOnItsWheels) {
    PhysicsSimulation world;
    // The lift is the only ground in this world. It spans x from -14 to -6 and z from -2 to 2,
    // which holds the 4 m car facing +X at x = -10.
    const ColliderId lift =
        world.createCollider({}, boxShape({8.0f, 0.5f, 4.0f}, {-10.0f, -0.25f, 0.0f}));
    const TestCar car = addCar(world, kCarStart);
    run(world, 100);
    // The resting height depends on how far the springs give under the car, so it is measured
    // rather than worked out.
    const float restHeight = world.pose(car.body).position.y;
    for (int step = 1; step <= 100; ++step) {
        world.setColliderPose(lift, Pose{{-10.0f, -0.25f + 0.02f * float(step), 0.0f}, {}});
        world.step();
    }
    // The lift stops after 100 * 0.02 = 2 m; these steps let the springs settle before the height
    // is compared.
    run(world, 50);
    EXPECT_NEAR(world.pose(car.body).position.y, restHeight + 2.0f, 0.05f);
    EXPECT_TRUE(allGrounded(world, car));
}

}  // namespace
}  // namespace physics_test
