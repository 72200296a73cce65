/*
 * Finds scene objects by tag, counting only those whose whole parent chain is switched on. Both
 * searches scan the world's objects in order and share one activity test.
 */
#include "core/SceneQueries.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

bool isActiveInScene(const engine::SceneObject& object) {
    if (object.destroyed()) return false;
    // Starts at the object itself and climbs to the root, so one inactive ancestor hides
    // everything beneath it.
    for (const engine::Transform* at = &object.transform(); at != nullptr; at = at->parent()) {
        if (!at->object().activeSelf()) return false;
    }
    return true;
}

engine::SceneObject* findActiveWithTag(const engine::World& world, std::string_view tag) {
    for (engine::SceneObject* object : world.objects()) {
        // The tag is compared first, so the climb through the parents runs only for matching
        // objects.
        if (object->hasTag(tag) && isActiveInScene(*object)) return object;
    }
    return nullptr;
}

std::vector<engine::SceneObject*> findAllActiveWithTag(const engine::World& world,
                                                       std::string_view tag) {
    std::vector<engine::SceneObject*> found;
    for (engine::SceneObject* object : world.objects()) {
        if (object->hasTag(tag) && isActiveInScene(*object)) found.push_back(object);
    }
    return found;
}
