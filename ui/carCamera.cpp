/*
 * Raises the game start on the first frame, then after each frame works out an eased yaw and
 * height, limits both, and sets the position before the direction.
 */
#include "ui/carCamera.h"

#include <algorithm>

#include "core/ZorEvents.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "ui/CameraMath.h"
#include "ui/OrbitFollow.h"

void carCamera::onFirstFrame() {
    if (ZorEvents::OnGameStart.handlerCount() > 0) ZorEvents::OnGameStart.raise();
    // An animator left running could write over the transform that onAfterFrame sets.
    if (auto* animator = object().component<engine::Animator>()) animator->setEnabled(false);
}

void carCamera::onAfterFrame() {
    engine::SceneObject* followed = target.get();
    if (followed == nullptr) return;
    const engine::Transform& aim = followed->transform();
    const float dt = world().time().deltaTime();
    const OrbitAim wanted = orbitAim(transform(), aim, height, rotationDamping, heightDamping, dt);
    // The yaw is compared as -180..180, so a heading just left of +Z (say 350) is
    // -10 degrees and not clamped over to the far side.
    const float yaw = std::clamp(camera_math::wrapAngle(wanted.yaw), -kMaxYaw, kMaxYaw);
    // std::clamp needs minimumHeight to be no greater than maximumHeight.
    const float cameraHeight = std::clamp(wanted.height, minimumHeight, maximumHeight);

    const engine::Vec3 placed = behindTarget(aim.worldPosition(), yaw, distance);
    const engine::Vec3 raised{placed.x, cameraHeight, placed.z};
    // Both points share x and z, so the blend moves only the height.
    transform().setWorldPosition(camera_math::lerp(placed, raised, kHeightCatchUp * dt));
    transform().lookAt(aim.worldPosition());
}
