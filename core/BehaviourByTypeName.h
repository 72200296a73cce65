#pragma once
// Finds behaviours of types that other folders of the game define (the follow
// camera, the fly-over animator, the car controller) by their registered type name,
// so this folder needs none of their headers. A type that is not registered, or has
// no instance in the scene, is simply not found.

#include <string_view>

namespace engine {
class Behaviour;
class GameObject;
class World;
}  // namespace engine

// The first behaviour of type `typeName` (or a type registered as derived from it)
// on an object active in the hierarchy, enabled or not; null when there is none.
engine::Behaviour* findBehaviourByTypeName(const engine::World& world, std::string_view typeName);
// The first such behaviour on `object` itself; null when there is none.
engine::Behaviour* behaviourByTypeName(const engine::GameObject& object, std::string_view typeName);
// Enables or disables that behaviour of `object`; false when it has none.
bool setBehaviourEnabled(const engine::GameObject& object, std::string_view typeName, bool enabled);
