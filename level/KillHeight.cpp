/*
 * Works out the height at which a fallen car is given up. levelKillHeight prefers the level
 * controller's own value and otherwise asks lowestGroundHeight, which takes the minimum of
 * lowestPoint over the fixed colliders. Inside, INFINITY means that nothing was found; it becomes
 * an empty optional on the way out.
 */
#include "level/KillHeight.h"

#include <algorithm>
#include <cmath>

#include "core/Gamecontroller.h"
#include "core/SceneQueries.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"

namespace {

// The lowest point of a box in the collider's frame, through the object's transform
// (its scale included).
float lowestCorner(const engine::Transform& frame, const engine::Vec3& center,
                   const engine::Vec3& size) {
    float lowest = INFINITY;
    for (int corner = 0; corner < 8; ++corner) {
        // The three bits of corner pick the signs: 5 is binary 101, giving +x, -y, +z. All eight
        // are needed, since a rotated object can have any of them lowest.
        const engine::Vec3 sign{corner & 1 ? 0.5f : -0.5f, corner & 2 ? 0.5f : -0.5f,
                                corner & 4 ? 0.5f : -0.5f};
        lowest = std::min(lowest, frame.transformPoint(center + sign * size).y);
    }
    return lowest;
}

float lowestPoint(const engine::Collider& collider) {
    const engine::ColliderShape shape = collider.designShape();
    const engine::Transform& frame = collider.object().transform();
    switch (shape.kind) {
        case engine::ShapeKind::Box:
            return lowestCorner(frame, shape.center, shape.size);
        case engine::ShapeKind::Mesh: {
            float lowest = INFINITY;
            // A missing or empty mesh leaves INFINITY, which cannot lower the caller's minimum.
            if (shape.mesh) {
                for (const engine::Vec3& vertex : shape.mesh->vertices)
                    lowest = std::min(lowest, frame.transformPoint(vertex + shape.center).y);
            }
            return lowest;
        }
        case engine::ShapeKind::Sphere:
        case engine::ShapeKind::Capsule: {
            // The box around the round shape: low enough, and a margin follows anyway.
            const float reach = std::max(shape.radius * 2.0f, shape.height);
            // This is a full side, which lowestCorner halves: radius 0.5 and height 2 give a box
            // reaching 1 each way from the centre.
            return lowestCorner(frame, shape.center, engine::Vec3{reach});
        }
    }
    return INFINITY;
}

}  // namespace

std::optional<float> lowestGroundHeight(const engine::World& world) {
    float lowest = INFINITY;
    for (const engine::SceneObject* object : world.objects()) {
        if (!isActiveInScene(*object)) continue;
        for (const auto& part : object->components()) {
            const auto* collider = dynamic_cast<const engine::Collider*>(part.get());
            // Counting a collider on a rigid body would let a loose prop shift the kill height as
            // it moves.
            if (collider == nullptr || !collider->enabled() || collider->isTrigger() ||
                collider->attachedRigidbody() != nullptr)
                continue;
            lowest = std::min(lowest, lowestPoint(*collider));
        }
    }
    if (!std::isfinite(lowest)) return std::nullopt;
    return lowest;
}

std::optional<float> levelKillHeight(const engine::World& world) {
    // The comparison is strict, so the marker value itself, or anything below it, means the height
    // comes from the colliders.
    if (const Gamecontroller* level = findInScene<Gamecontroller>(world);
        level != nullptr && level->KillHeight > Gamecontroller::kKillHeightFromColliders)
        return level->KillHeight;
    const std::optional<float> ground = lowestGroundHeight(world);
    if (!ground) return std::nullopt;
    // Ground at -3.5 gives a kill height of -23.5.
    return *ground - kKillMarginBelowGround;
}
