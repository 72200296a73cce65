/*
 * Changes to the active flag or the parent are stored first and then reported to the world.
 * Components are owned by this object's list and registered with the world once they are in it.
 * Messages are matched by name against each component's type info, and a broadcast repeats that
 * down the transform tree.
 */
#include "engine/core/SceneObject.h"

#include <spdlog/spdlog.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace engine {

SceneObject::SceneObject(std::string name) : objectName(std::move(name)) {}

SceneObject::~SceneObject() = default;

void SceneObject::setActive(bool value) {
    if (activeFlag == value) return;
    activeFlag = value;
    world().objectActivationChanged(*this);
}

void SceneObject::onParentChanged() { world().objectActivationChanged(*this); }

Component* SceneObject::addComponent(std::unique_ptr<Component> component) {
    // Taken before the move, which leaves `component` empty.
    Component* part = component.get();
    parts.push_back(std::move(component));
    world().registerComponent(*this, *part);
    return part;
}

int SceneObject::sendMessage(std::string_view method, const Arg& argument) {
    int called = 0;
    // Index loop: a called method may add components to this object.
    for (size_t i = 0; i < parts.size(); ++i) {
        Component* part = parts[i].get();
        const TypeInfo* info = part->type();
        if (info == nullptr) continue;
        if (const MethodInfo* found = info->findMethod(method)) {
            if (callMethod(*found, *part, argument)) ++called;
        }
    }
    return called;
}

int SceneObject::broadcastMessage(std::string_view method, const Arg& argument) {
    int called = sendMessage(method, argument);
    // Copied after this object's own methods ran: children they added are included, and later
    // changes to the list do not disturb the loop.
    const std::vector<Transform*> below = objectTransform.children();
    for (Transform* c : below) called += c->object().broadcastMessage(method, argument);
    return called;
}

std::string SceneObject::path() const {
    std::string result = objectName;
    for (const Transform* t = objectTransform.parent(); t != nullptr; t = t->parent()) {
        // Prepends while walking up: "Ramp", "Track/Ramp", then "Level/Track/Ramp".
        result = t->object().name() + "/" + result;
    }
    return result;
}

}  // namespace engine
