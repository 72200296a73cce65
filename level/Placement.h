#pragma once
// What the two placers share: finding their holder by name, putting an object on
// their spot and parking the one they showed before.

#include <string>

#include "engine/core/Ref.h"

namespace engine {
class Behaviour;
class SceneObject;
class World;
}  // namespace engine
class ObjectsHolder;

namespace placement {

// The world position where a placer parks the object it no longer shows.
inline constexpr float kParkedAt = -1000.0f;

// The last holder in the scene whose object's name contains `holderName`, or null.
ObjectsHolder* findHolder(const engine::World& world, const std::string& holderName);
// Puts `object` on the placer's spot, turned as the placer is, and under it.
void putOnSpot(engine::SceneObject& object, engine::Behaviour& placer);
// Detaches the placed object and parks it; the game is always played, never
// edited, so nothing is destroyed here.
void park(engine::Ref<engine::SceneObject>& placed);
// Removes the preview a designer may have left under the placer.
void removePreview(engine::Behaviour& placer);

}  // namespace placement
