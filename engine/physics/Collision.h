#pragma once
// What a behaviour is told about a collision: where the two touched, how fast they
// met, and who the other party is. Normals point towards the receiving object.

#include <array>
#include <span>

#include "engine/core/Math.h"
#include "engine/physics/PhysicsSimulation.h"

namespace engine {

class Collider;
class SceneObject;
class Rigidbody;

struct Collision {
    std::array<ContactPoint, ContactEvent::kMaxPoints> points{};
    int contactCount = 0;  // none on exit
    Vec3 relativeVelocity{
        0.0f};  // the other's velocity relative to this one's, m/s, before the step
    Collider* collider = nullptr;    // the other collider
    SceneObject* object = nullptr;   // the other collider's object
    Rigidbody* rigidbody = nullptr;  // the other collider's rigid body, if it has one

    std::span<const ContactPoint> contacts() const {
        return {points.data(), static_cast<size_t>(contactCount)};
    }
    // Normal of the first contact (zero when there is none).
    Vec3 normal() const { return contactCount > 0 ? points[0].normal : Vec3{0.0f}; }
};

}  // namespace engine
