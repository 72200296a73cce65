/*
 * Moves the camera after the frame's updates: orbitAim eases the heading and height, then the
 * camera is placed behind the target and turned to it.
 */
#include "ui/SmoothFollow.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "ui/OrbitFollow.h"

void SmoothFollow::onAfterFrame() {
    engine::SceneObject* followed = target.get();
    if (followed == nullptr) return;
    const engine::Transform& aim = followed->transform();
    const OrbitAim wanted = orbitAim(transform(), aim, height, rotationDamping, heightDamping,
                                     world().time().deltaTime());
    engine::Vec3 position = behindTarget(aim.worldPosition(), wanted.yaw, distance);
    position.y = wanted.height;
    transform().setWorldPosition(position);
    // Comes after the move, because the viewing direction depends on the new position.
    transform().lookAt(aim.worldPosition());
}
