#include "core/SceneQueries.h"

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace {

engine::Behaviour* behaviourOfType(const engine::SceneObject& object,
                                   const engine::TypeInfo& wanted) {
    for (const auto& part : object.components()) {
        if (part->type() == nullptr || !part->type()->isA(wanted)) continue;
        if (auto* behaviour = dynamic_cast<engine::Behaviour*>(part.get())) return behaviour;
    }
    return nullptr;
}

}  // namespace

bool isActiveInScene(const engine::SceneObject& object) {
    if (object.destroyed()) return false;
    for (const engine::Transform* at = &object.transform(); at != nullptr; at = at->parent()) {
        if (!at->object().activeSelf()) return false;
    }
    return true;
}

engine::SceneObject* findActiveWithTag(const engine::World& world, std::string_view tag) {
    for (engine::SceneObject* object : world.objects()) {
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

engine::Behaviour* findBehaviourByTypeName(const engine::World& world, std::string_view typeName) {
    // An unregistered type costs one map look-up, which keeps per-frame searches
    // cheap until the type exists.
    const engine::TypeInfo* wanted = world.registry().find(typeName);
    if (wanted == nullptr) return nullptr;
    for (const engine::SceneObject* object : world.objects()) {
        if (!isActiveInScene(*object)) continue;
        if (engine::Behaviour* found = behaviourOfType(*object, *wanted)) return found;
    }
    return nullptr;
}

engine::Behaviour* behaviourByTypeName(const engine::SceneObject& object,
                                       std::string_view typeName) {
    const engine::TypeInfo* wanted = object.world().registry().find(typeName);
    return wanted != nullptr ? behaviourOfType(object, *wanted) : nullptr;
}
