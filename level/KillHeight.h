#pragma once
// The height under a course below which a car has fallen off it for good. A level
// may give it (the level controller's KillHeight); otherwise it lies a margin below
// the lowest point of the level's fixed colliders, so that every level has one.

#include <optional>

namespace engine {
class World;
}

// How far below the lowest ground a falling car is given up on, metres.
inline constexpr float kKillMarginBelowGround = 20.0f;

// The lowest point of the level geometry (colliders without a rigid body, solid,
// active); none when the level has no such collider.
std::optional<float> lowestGroundHeight(const engine::World& world);

// The level's own KillHeight when it gives one, else the margin below the lowest
// ground; none for a level without ground.
std::optional<float> levelKillHeight(const engine::World& world);
