#pragma once
// Scene look-ups of the game core.
//
// "Active" here means the object's own active flag and those of all its parents are
// set, as the scene file says. While a scene is being loaded, the world counts an
// object as active only once its hooks have run, so a behaviour early in the file
// would not see objects further down; these look-ups see the whole scene.

#include <string_view>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

// Whether `object` and all its parents are active and it is not being destroyed.
bool isActiveInScene(const engine::SceneObject& object);
// The first active object tagged `tag` (exact), in creation order; null when none.
engine::SceneObject* findActiveWithTag(const engine::World& world, std::string_view tag);
// Every active object tagged `tag` (exact), in creation order.
std::vector<engine::SceneObject*> findAllActiveWithTag(const engine::World& world,
                                                       std::string_view tag);

// The first component of type T (or derived from it, or implementing it) on an
// active object, in creation order, enabled or not; null when there is none.
template <class T>
T* findInScene(const engine::World& world) {
    for (const engine::SceneObject* object : world.objects()) {
        if (!isActiveInScene(*object)) continue;
        if (T* found = object->component<T>()) return found;
    }
    return nullptr;
}
