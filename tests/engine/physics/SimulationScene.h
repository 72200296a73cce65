#pragma once
// Small scenes for the physics tests: a ground, boxes, and a four-wheeled car.

#include <array>

#include "engine/physics/PhysicsSimulation.h"

namespace physics_test {

using namespace engine;

inline ColliderSettings boxShape(const Vec3& size, const Vec3& position = Vec3{0.0f},
                                 bool trigger = false) {
    ColliderSettings settings;
    settings.shape.kind = ShapeKind::Box;
    settings.shape.size = size;
    settings.pose.position = position;
    settings.isTrigger = trigger;
    return settings;
}

// A 40 m square slab whose top face is at y = 0.
inline ColliderId addGround(PhysicsSimulation& world) {
    return world.createCollider({}, boxShape({40.0f, 1.0f, 40.0f}, {0.0f, -0.5f, 0.0f}));
}

inline BodyId addBox(PhysicsSimulation& world, const Vec3& position, const Vec3& size = Vec3{1.0f},
                     float mass = 1.0f, ColliderId* collider = nullptr) {
    BodySettings settings;
    settings.pose.position = position;
    settings.mass = mass;
    const BodyId body = world.createBody(settings);
    const ColliderId made = world.createCollider(body, boxShape(size));
    if (collider != nullptr) *collider = made;
    return body;
}

inline void run(PhysicsSimulation& world, int steps) {
    for (int i = 0; i < steps; ++i) world.step();
}

// A car facing +Z of its own frame: a 1.6 x 0.5 x 4 m body box of 1,000 kg, wheels
// of 0.35 m at the corners, mounted 0.1 m below the body's floor.
struct TestCar {
    BodyId body;
    std::array<WheelId, 4> wheels{};  // front left, front right, rear left, rear right
};

inline TestCar addCar(PhysicsSimulation& world, const Pose& pose) {
    TestCar car;
    BodySettings settings;
    settings.pose = pose;
    settings.mass = 1000.0f;
    settings.centerOfMass = {0.0f, -0.2f, 0.0f};
    car.body = world.createBody(settings);
    world.createCollider(car.body, boxShape({1.6f, 0.5f, 4.0f}));
    WheelSettings wheel;
    wheel.radius = 0.35f;
    wheel.suspensionDistance = 0.3f;
    const std::array<Vec3, 4> mounts{Vec3{-0.8f, -0.35f, 1.3f}, Vec3{0.8f, -0.35f, 1.3f},
                                     Vec3{-0.8f, -0.35f, -1.3f}, Vec3{0.8f, -0.35f, -1.3f}};
    for (size_t i = 0; i < 4; ++i)
        car.wheels[i] = world.createWheel(car.body, wheel, Pose{mounts[i]});
    return car;
}

inline bool allGrounded(const PhysicsSimulation& world, const TestCar& car) {
    for (WheelId id : car.wheels) {
        if (!world.wheel(id).isGrounded()) return false;
    }
    return true;
}

inline void setMotor(PhysicsSimulation& world, const TestCar& car, float torque) {
    for (WheelId id : car.wheels) world.wheel(id).motorTorque = torque;
}

inline void setBrake(PhysicsSimulation& world, const TestCar& car, float torque) {
    for (WheelId id : car.wheels) world.wheel(id).brakeTorque = torque;
}

}  // namespace physics_test
