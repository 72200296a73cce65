// The drive model on a real car body: torques, brake and reverse, the speed cap,
// the gearbox and the skid effects.

#include <cmath>

#include "VehicleWorld.h"
#include "engine/anim/AnimTypes.h"
#include "engine/anim/ParticleSystem.h"
#include "vehicle/WheelEffects.h"

namespace vehicle_testing {
namespace {

// Checks what a single call of the drive's Move does to a simulated car. The tests built on
// settledCar() let a car come to rest on the ground, set the body's velocity or the drive's
// settings by hand, call Move directly and read wheels, body and drive straight afterwards, with
// no physics step in between to blur the result. The last test needs no car: it calls the smoke
// effect on bare scene objects. Bodies take metres per second, so speeds given in mph are divided
// by this factor.
constexpr float kMph = CarController::kMetresPerSecondToMph;

class DriveModel : public VehicleWorld {
protected:
    // A car resting on the ground after one frame (its first-frame set-up done).
    TestCar settledCar() {
        ground();
        TestCar made = car();
        // Round figures keep the shares easy to check: half throttle on 800 leaves 400, which is
        // 100 on each of four driven wheels or 200 on each of two.
        made.drive->m_FullTorqueOverAllWheels = 800.0f;
        made.drive->m_BrakeTorque = 300.0f;
        made.drive->m_ReverseTorque = 150.0f;
        // The wheels have to be touching the ground before a test calls Move; the traction control
        // test counts on grounded wheels.
        steps(60);
        return made;
    }
};

TEST_F(DriveModel, ThrottleSharesTheTorqueByDriveTypeAndNeverSteers) {
    TestCar made = settledCar();
    struct Case {
        CarDriveType type;
        float steering;
        // Indexed like made.wheels: the front pair is 0 and 1, the rear pair 2 and 3.
        float expected[4];
    };
    const Case cases[] = {
        {CarDriveType::FourWheelDrive, 0.0f, {100.0f, 100.0f, 100.0f, 100.0f}},
        {CarDriveType::FourWheelDrive, 1.0f, {100.0f, 100.0f, 100.0f, 100.0f}},
        {CarDriveType::FrontWheelDrive, -1.0f, {200.0f, 200.0f, 0.0f, 0.0f}},
        {CarDriveType::RearWheelDrive, 0.3f, {0.0f, 0.0f, 200.0f, 200.0f}},
    };
    for (const Case& c : cases) {
        // Clears the previous case's torque, so a zero expected on an undriven wheel is not spoilt
        // by a leftover 100 or 200.
        for (engine::WheelCollider* wheel : made.wheels) wheel->setMotorTorque(0.0f);
        made.body->setVelocity({0.0f, 0.0f, 0.0f});
        made.drive->m_CarDriveType = c.type;
        // Move adjusts this value itself, so each case has to start from the full 800 again.
        made.drive->m_CurrentTorque = 800.0f;
        made.drive->Move(c.steering, 0.5f, 0.0f, 0.0f);
        for (int i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(made.wheels[i]->motorTorque(), c.expected[i]) << "wheel " << i;
            EXPECT_EQ(made.wheels[i]->steerAngle(), 0.0f);
        }
    }
}

// The sign and size of the forward speed pick the branch. The rows put the change from reversing
// to braking somewhere between 3 and 10 mph without fixing the exact point.
TEST_F(DriveModel, FootBrakeBrakesWhenMovingForwardAndReversesWhenSlow) {
    TestCar made = settledCar();
    struct Case {
        float speedMph;  // along the car's forward (+X)
        float footbrake;
        float brake;
        float motor;
    };
    const Case cases[] = {
        {10.0f, -1.0f, 300.0f, 0.0f},    // moving forward: the brake brakes
        {3.0f, -1.0f, 0.0f, -150.0f},    // slow: the brake reverses
        {-10.0f, -1.0f, 0.0f, -150.0f},  // rolling backwards: reverses too
        {3.0f, 1.0f, 0.0f, 0.0f},        // positive foot-brake counts as none
    };
    for (const Case& c : cases) {
        // Both torques start at zero, so the expectations cover only what this one Move writes,
        // not the 300 of brake torque left by the first row.
        for (engine::WheelCollider* wheel : made.wheels) {
            wheel->setMotorTorque(0.0f);
            wheel->setBrakeTorque(0.0f);
        }
        made.body->setVelocity({c.speedMph / kMph, 0.0f, 0.0f});
        made.drive->Move(0.0f, 0.0f, c.footbrake, 0.0f);
        for (engine::WheelCollider* wheel : made.wheels) {
            EXPECT_FLOAT_EQ(wheel->brakeTorque(), c.brake) << c.speedMph << " mph";
            EXPECT_FLOAT_EQ(wheel->motorTorque(), c.motor) << c.speedMph << " mph";
        }
        // The reported input is the size of the pedal press: -1 reads as 1, while a positive value
        // is clamped to 0.
        EXPECT_FLOAT_EQ(made.drive->BrakeInput(), c.footbrake < 0.0f ? 1.0f : 0.0f);
    }
}

TEST_F(DriveModel, TopSpeedIsCutInTheSameDirection) {
    TestCar made = settledCar();
    struct Case {
        SpeedType unit;
        float cappedMetresPerSecond;
    };
    // The same figure of 200 is read in the chosen unit: about 89.4 m/s as mph and 55.6 m/s as
    // km/h. The 100 m/s set below is over both caps.
    for (const Case c :
         {Case{SpeedType::MPH, 200.0f / kMph}, Case{SpeedType::KPH, 200.0f / 3.6f}}) {
        made.drive->m_SpeedType = c.unit;
        // The direction has a vertical part on purpose: the cap has to scale the whole velocity,
        // not just its level part, or the dot product below would drop under 1.
        const engine::Vec3 direction = glm::normalize(engine::Vec3{0.6f, 0.8f, 0.0f});
        made.body->setVelocity(direction * 100.0f);
        made.drive->Move(0.0f, 0.0f, 0.0f, 0.0f);
        const engine::Vec3 after = made.body->velocity();
        EXPECT_NEAR(glm::length(after), c.cappedMetresPerSecond, 0.01f);
        EXPECT_NEAR(glm::dot(glm::normalize(after), direction), 1.0f, 1e-5f);
    }
}

TEST_F(DriveModel, GearboxShiftsOneGearPerStepAtTheBandEdges) {
    TestCar made = settledCar();
    // Sets the speed afresh and makes exactly one Move, so the returned gear shows at most one
    // shift. The order of the calls below matters, because each starts from the gear the last one
    // left.
    auto moveAt = [&](float mph) {
        made.body->setVelocity({mph / kMph, 0.0f, 0.0f});
        made.drive->Move(0.0f, 0.0f, 0.0f, 0.0f);
        return made.drive->m_GearNum;
    };
    EXPECT_EQ(moveAt(39.0f), 0);
    EXPECT_EQ(moveAt(41.0f), 1);   // above 200 / 5
    EXPECT_EQ(moveAt(190.0f), 2);  // one shift per step, however fast
    EXPECT_EQ(moveAt(190.0f), 3);
    EXPECT_EQ(moveAt(190.0f), 4);
    EXPECT_EQ(moveAt(199.0f), 4);  // never past the top gear
    // Three slow steps take the gear from 4 through 3 and 2 to 1; the fourth, below, reaches 0.
    for (int i = 0; i < 3; ++i) moveAt(39.0f);
    EXPECT_EQ(made.drive->m_GearNum, 1);
    EXPECT_EQ(moveAt(39.0f), 0);  // below 40 mph in gear 1
    EXPECT_GE(made.drive->Revs(), 0.0f);
    EXPECT_LE(made.drive->Revs(), 1.0f);
}

TEST_F(DriveModel, TyreSmokeFollowsSpeedAlongTheTrackOnly) {
    TestCar made = settledCar();
    std::vector<WheelEffects*> effects;
    for (int i = 0; i < 4; ++i) {
        effects.push_back(made.wheels[i]->object().addComponent<WheelEffects>());
        made.drive->m_WheelEffects[i] = effects.back();
    }
    // The car faces +X, so this is 11 m/s purely sideways. It starts nothing, although the same
    // speed along X does in the next step.
    made.body->setVelocity({0.0f, 0.0f, 11.0f});
    made.drive->Move(0.0f, 0.0f, 0.0f, 0.0f);
    for (WheelEffects* wheel : effects) EXPECT_FALSE(wheel->PlayingAudio);

    made.body->setVelocity({11.0f, 0.0f, 0.0f});
    made.drive->Move(0.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_TRUE(effects[0]->PlayingAudio);
    // Only the first wheel's effect is started; the other three stay silent at the same speed.
    for (int i = 1; i < 4; ++i) EXPECT_FALSE(effects[i]->PlayingAudio) << "wheel " << i;

    made.body->setVelocity({2.0f, 0.0f, 0.0f});
    made.drive->Move(0.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_FALSE(effects[0]->PlayingAudio);
}

TEST_F(DriveModel, TractionControlCutsTorquePerSlippingWheelAndClimbsBack) {
    TestCar made = settledCar();
    // At full traction control each wheel changes the torque by 10, so one Move applies four
    // changes in turn.
    made.drive->m_TractionControl = 1.0f;
    made.drive->m_SlipLimit = -1.0f;  // every grounded wheel counts as slipping
    made.drive->m_CurrentTorque = 25.0f;
    made.drive->Move(0.0f, 0.0f, 0.0f, 0.0f);
    // 25 -> 15 -> 5 -> -5, then below zero it climbs again: +10.
    EXPECT_FLOAT_EQ(made.drive->m_CurrentTorque, 5.0f);
    made.drive->m_SlipLimit = 100.0f;  // nothing slips: climbs to the cap
    // The cap is lowered to bring it within reach of one Move: from 5 the wheels give 15, 25, then
    // 35 cut to 30. Under the old cap of 800 the result would be 45.
    made.drive->m_FullTorqueOverAllWheels = 30.0f;
    made.drive->Move(0.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(made.drive->m_CurrentTorque, 30.0f);
}

// The smoke's "Emit" methods are found once per smoke object: a new smoke object is
// searched again, and a part destroyed since is passed over.
TEST_F(DriveModel, TyreSmokeReachesEveryEmitterOfTheSmokeObjectItHoldsNow) {
    engine::registerAnimTypes(registry);
    // Builds a smoke object with the given number of particle systems. With autoplay off and a
    // lifetime far beyond the test, a system's particle count equals the number of times it was
    // told to emit.
    auto smokeWith = [&](const std::string& name, int systems) {
        engine::SceneObject* smoke = world.createObject(name);
        std::vector<engine::ParticleSystem*> made;
        for (int i = 0; i < systems; ++i) {
            auto* system = smoke->addComponent<engine::ParticleSystem>();
            system->autoplay = false;
            system->lifetime = 100.0f;
            made.push_back(system);
        }
        return std::make_pair(smoke, made);
    };
    auto [first, firstSystems] = smokeWith("Smoke", 1);
    auto [second, secondSystems] = smokeWith("OtherSmoke", 2);
    engine::SceneObject* wheel = world.createObject("Wheel");
    wheel->transform().setLocalPosition({4.0f, 0.5f, -1.0f});
    auto* effects = wheel->addComponent<WheelEffects>();
    effects->tyreSmoke = first;

    effects->EmitTyreSmoke();
    effects->EmitTyreSmoke();
    EXPECT_EQ(firstSystems[0]->particleCount(), 2);
    // Emitting also moves the smoke object to the wheel, so the smoke rises where the tyre is.
    EXPECT_EQ(first->transform().worldPosition(), engine::Vec3(4.0f, 0.5f, -1.0f));

    effects->tyreSmoke = second;
    effects->EmitTyreSmoke();
    // Still 2: the emitters found for the first object must not be used once tyreSmoke points to
    // another.
    EXPECT_EQ(firstSystems[0]->particleCount(), 2);
    for (auto* system : secondSystems) EXPECT_EQ(system->particleCount(), 1);

    // The frame that follows lets the destruction take effect before the next emit. The surviving
    // system then goes from 1 to 2, and the destroyed one's pointer must not be read again.
    world.destroy(secondSystems[0]);
    frames(1);
    effects->EmitTyreSmoke();
    EXPECT_EQ(secondSystems[1]->particleCount(), 2);
}

}  // namespace
}  // namespace vehicle_testing
