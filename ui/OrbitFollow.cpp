/*
 * Computes one frame of orbit camera motion without moving anything: orbitAim eases yaw and
 * height, and behindTarget turns a yaw into a position.
 */
#include "ui/OrbitFollow.h"

#include "engine/core/Transform.h"
#include "ui/CameraMath.h"

OrbitAim orbitAim(const engine::Transform& camera, const engine::Transform& target, float height,
                  float rotationDamping, float heightDamping, float dt) {
    const float wantedYaw = target.eulerAngles().y;
    const float wantedHeight = target.worldPosition().y + height;
    const float currentYaw = camera.eulerAngles().y;
    const float currentHeight = camera.worldPosition().y;
    // Damping times dt is the share of the gap closed: rate 3 at 0.02 s moves a height of 10
    // toward 20 to 10.6.
    return {camera_math::lerpAngle(currentYaw, wantedYaw, rotationDamping * dt),
            camera_math::lerp(currentHeight, wantedHeight, heightDamping * dt)};
}

engine::Vec3 behindTarget(const engine::Vec3& targetPosition, float yaw, float distance) {
    // Only yaw is used, so a pitching or rolling target does not swing the camera up or down.
    const engine::Quat heading = engine::quatFromEuler({0.0f, yaw, 0.0f});
    return targetPosition - heading * engine::kForward * distance;
}
