/*
 * Holds a scene object's active flag and components, reports changes to the world, and finds
 * registered methods by name for messages. A broadcast applies sendMessage to this object and then
 * to each child's subtree, adding up the counts.
 */
#include "engine/core/GameObject.h"

#include <spdlog/spdlog.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(std::string name) : objectName(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::setActive(bool value) {
    if (activeFlag == value) return;
    // Stored before the world is told, so that it can see the new value.
    activeFlag = value;
    world().objectActivationChanged(*this);
}

void GameObject::onParentChanged() { world().objectActivationChanged(*this); }

Component* GameObject::addComponent(std::unique_ptr<Component> component) {
    // Taken before the move empties component; the address stays good when parts grows, since the
    // vector holds only owning pointers.
    Component* part = component.get();
    parts.push_back(std::move(component));
    world().registerComponent(*this, *part);
    return part;
}

int GameObject::sendMessage(std::string_view method, const Arg& argument) {
    int called = 0;
    // Index loop: a called method may add components to this object.
    for (size_t i = 0; i < parts.size(); ++i) {
        Component* part = parts[i].get();
        const TypeInfo* info = part->type();
        if (info == nullptr) continue;
        if (const MethodInfo* found = info->findMethod(method)) {
            // Counts only the calls for which callMethod returned true.
            if (callMethod(*found, *part, argument)) ++called;
        }
    }
    return called;
}

int GameObject::broadcastMessage(std::string_view method, const Arg& argument) {
    int called = sendMessage(method, argument);
    // A copy, so that methods which reparent objects do not disturb the loop.
    const std::vector<Transform*> below = objectTransform.children();
    for (Transform* c : below) called += c->gameObject().broadcastMessage(method, argument);
    return called;
}

std::string GameObject::path() const {
    std::string result = objectName;
    for (const Transform* t = objectTransform.parent(); t != nullptr; t = t->parent()) {
        result = t->gameObject().name() + "/" + result;
    }
    return result;
}

}  // namespace engine
