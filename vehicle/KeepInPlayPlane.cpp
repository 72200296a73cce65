/*
 * Finds the body once, then on each physics step corrects the pose and after it the velocities,
 * letting movement along x and y through unchanged.
 */
#include "vehicle/KeepInPlayPlane.h"

#include "engine/core/SceneObject.h"
#include "vehicle/PlayPlane.h"

void KeepInPlayPlane::onFirstFrame() { body = object().component<engine::Rigidbody>(); }

void KeepInPlayPlane::onPhysicsStep() {
    engine::Rigidbody* car = body.get();
    // Without a body the transform is left alone too.
    if (car == nullptr) return;
    engine::Transform& at = transform();
    const engine::Vec3 position = at.worldPosition();
    at.setWorldPositionAndRotation({position.x, position.y, 0.0f},
                                   facingAlongTheTrack(at.worldRotation()));
    const engine::Vec3 velocity = car->velocity();
    car->setVelocity({velocity.x, velocity.y, 0.0f});
    // Only a turn about the plane's normal (pitch) is a turn the course allows.
    car->setAngularVelocity({0.0f, 0.0f, car->angularVelocity().z});
}
