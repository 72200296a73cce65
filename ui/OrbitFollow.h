#pragma once
// The step the two orbit cameras (SmoothFollow, carCamera) share: turn toward the
// target's heading and rise toward a height above it, each eased by a damping rate.

#include "engine/core/Math.h"

namespace engine {
class Transform;
}

struct OrbitAim {
    float yaw;     // degrees, not wrapped
    float height;  // world height, metres
};

// Where the camera wants to aim this frame: its yaw eased toward the target's by
// rotationDamping x dt (shorter arc), its height toward the target's plus `height`
// by heightDamping x dt. Damping rates per second; dt in seconds.
OrbitAim orbitAim(const engine::Transform& camera, const engine::Transform& target, float height,
                  float rotationDamping, float heightDamping, float dt);

// The point `distance` metres behind `targetPosition` along the heading `yaw` (degrees).
engine::Vec3 behindTarget(const engine::Vec3& targetPosition, float yaw, float distance);
