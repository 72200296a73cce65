#pragma once
// A ray-cast wheel: a suspension spring along the wheel's up axis and a tyre that
// turns the difference between the wheel's spin and the ground speed into grip.
// The physics world casts the ray and applies the forces; this class holds the
// settings, the inputs and the results, and does the arithmetic.

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/FrictionCurve.h"
#include "engine/physics/PhysicsIds.h"

namespace engine {

struct WheelSettings {
    float radius = 0.5f;              // metres
    float mass = 20.0f;               // kilograms, sets the wheel's spin inertia
    float suspensionDistance = 0.3f;  // travel of the wheel below its rest point, metres
    float spring = 35000.0f;          // newtons per metre of compression
    float damper = 4500.0f;           // newtons per metre per second
    float targetPosition = 0.5f;      // 0 fully extended .. 1 fully compressed, where the car rests
    float dampingRate = 0.25f;        // spin damping, newton metres per radian per second
    FrictionCurve forwardFriction = FrictionCurve::forwardDefault();
    FrictionCurve sidewaysFriction = FrictionCurve::sidewaysDefault();
};

struct WheelContact {
    Vec3 point{0.0f};  // world, metres
    Vec3 normal{0.0f, 1.0f, 0.0f};
    ColliderId collider;
    float force = 0.0f;         // suspension load, newtons
    float forwardSlip = 0.0f;   // positive when the wheel spins faster than the ground passes
    float sidewaysSlip = 0.0f;  // sideways speed over forward speed
};

// Problems of wheel settings as readable sentences; empty when they are sound.
std::vector<std::string> wheelProblems(const WheelSettings& settings);
// The settings with radius and mass raised to kMinPhysicalSize and no negative
// travel, spring or damper.
WheelSettings clampedWheel(const WheelSettings& settings);

// What the world knows about the wheel's place this step.
struct WheelFrame {
    Vec3 origin{0.0f};  // top of the suspension travel (the wheel's mount), world
    Vec3 up{0.0f, 1.0f, 0.0f};
    Vec3 forward{0.0f, 0.0f, 1.0f};
    float supportedMass = 0.0f;  // share of the body's mass this wheel carries, kilograms
    float gravity = 9.81f;       // metres per second squared
    // How hard the body is to push at the hub along the wheel's forward, sideways
    // and up axes (its mass and turning inertia together), shared among the body's
    // wheels: x sideways, y up, z forward. Kilograms. Grip and damping never push
    // the hub past standstill.
    Vec3 hubMass{0.0f};
};

// The ground under the wheel as the ray found it.
struct WheelGround {
    bool found = false;
    float distance = 0.0f;  // from the mount along -up, metres
    Vec3 point{0.0f};
    Vec3 normal{0.0f, 1.0f, 0.0f};
    Vec3 hubVelocity{0.0f};  // wheel hub's velocity minus the ground's under it, m/s
    ColliderId collider;
};

class Wheel {
public:
    WheelSettings settings;

    // Inputs, newton metres.
    float motorTorque = 0.0f;
    float brakeTorque = 0.0f;
    // Always 0: the game's cars do not steer. Degrees.
    float steerAngle = 0.0f;

    bool isGrounded() const { return grounded; }
    const WheelContact& groundHit() const { return hit; }
    // Spin rate, radians per second; positive rolls the car forward.
    float angularVelocity() const { return spinRate; }
    // Spin rate, revolutions per minute.
    float rpm() const;
    // Spin angle, radians in [0, 2 pi).
    float spinAngle() const { return spin; }
    // Drop of the wheel centre below the mount, metres (0 .. suspensionDistance).
    float travel() const { return drop; }
    // Ray length the world casts from the mount, metres.
    float rayLength() const { return settings.suspensionDistance + settings.radius; }

    // Advances the wheel by one step (seconds) and returns the force in newtons
    // (world) to apply to the body at the wheel's centre.
    Vec3 step(const WheelFrame& frame, const WheelGround& ground, float dt);

private:
    float spinInertia() const;
    void spinFreely(float dt);
    void applyBrake(float dt);

    bool grounded = false;
    WheelContact hit;
    float spinRate = 0.0f;
    float spin = 0.0f;
    float drop = 0.0f;
};

}  // namespace engine
