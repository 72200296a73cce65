/*
 * Turns a type name into a registered type, then looks for a matching component, either across the
 * world's objects or on one object. Both searches share one matching helper, and
 * setBehaviourEnabled builds on the single-object search. An unknown name and a missing instance
 * give the same null or false result.
 */
#include "core/BehaviourByTypeName.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace {

engine::Behaviour* behaviourOfType(const engine::GameObject& object, const engine::TypeInfo& wanted) {
    for (const auto& part : object.components()) {
        // Components without type information are skipped; isA also accepts derived types.
        if (part->type() == nullptr || !part->type()->isA(wanted)) continue;
        // A component that matches the type but is not a behaviour is passed over, and the search
        // goes on.
        if (auto* behaviour = dynamic_cast<engine::Behaviour*>(part.get())) return behaviour;
    }
    return nullptr;
}

}  // namespace

engine::Behaviour* findBehaviourByTypeName(const engine::World& world, std::string_view typeName) {
    // Unregistered types cost one map look-up, which keeps per-frame searches cheap
    // until the type exists.
    const engine::TypeInfo* wanted = world.registry().find(typeName);
    if (wanted == nullptr) return nullptr;
    for (const engine::GameObject* object : world.objects()) {
        // Destroyed objects can still be listed, so they are filtered out here along with inactive
        // ones.
        if (object->destroyed() || !object->activeInHierarchy()) continue;
        if (engine::Behaviour* found = behaviourOfType(*object, *wanted)) return found;
    }
    return nullptr;
}

engine::Behaviour* behaviourByTypeName(const engine::GameObject& object, std::string_view typeName) {
    const engine::TypeInfo* wanted = object.world().registry().find(typeName);
    return wanted != nullptr ? behaviourOfType(object, *wanted) : nullptr;
}

bool setBehaviourEnabled(const engine::GameObject& object, std::string_view typeName, bool enabled) {
    engine::Behaviour* found = behaviourByTypeName(object, typeName);
    if (found == nullptr) return false;
    found->setEnabled(enabled);
    return true;
}
