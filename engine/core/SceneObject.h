#pragma once
// A scene object: name, tag, active flag, transform and components. The world
// owns every object; create them with World::createObject or by loading a scene.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Arg.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class SceneObject : public Object {
public:
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject() override;

    const std::string& name() const { return objectName; }
    void setName(std::string value) { objectName = std::move(value); }
    const std::string& tag() const { return objectTag; }
    void setTag(std::string value) { objectTag = std::move(value); }
    bool hasTag(std::string_view value) const { return objectTag == value; }

    Transform& transform() { return objectTransform; }
    const Transform& transform() const { return objectTransform; }

    bool activeSelf() const { return activeFlag; }
    bool activeInHierarchy() const { return activeInTree; }
    // Activating or deactivating calls enable/disable hooks of everything below.
    void setActive(bool value);
    bool destroyed() const { return destroyPending; }
    // Id of the scene the object belongs to (0 = survives scene loads).
    int sceneId() const { return scene; }

    // Components.
    template <class T>
    T* addComponent();
    template <class T>
    T* component() const;
    template <class T>
    std::vector<T*> allComponents() const;
    // Depth first, this object first; inactive objects only when includeInactive.
    template <class T>
    T* componentBelow(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> componentsBelow(bool includeInactive = false) const;
    template <class T>
    T* componentAbove() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return parts; }
    // Adds a component made elsewhere (by the registry's factory when loading).
    Component* addComponent(std::unique_ptr<Component> component);

    // Calls a registered method by name on every behaviour of this object that has
    // it (send), or of this object and every object below it (broadcast).
    // Returns how many methods were called.
    int sendMessage(std::string_view method, const Arg& argument = {});
    int broadcastMessage(std::string_view method, const Arg& argument = {});

    // Path from the scene root, "Level/Track/Ramp".
    std::string path() const;

private:
    friend class World;
    friend class Transform;
    explicit SceneObject(std::string name);
    void onParentChanged();

    std::string objectName;
    std::string objectTag = "Untagged";
    Transform objectTransform{*this};
    std::vector<std::unique_ptr<Component>> parts;
    bool activeFlag = true;
    bool activeInTree = false;
    bool destroyPending = false;
    int scene = 0;
    size_t ownedSlot = 0;  // where the world keeps it; a freed object's slot takes the last
};

template <class T>
T* SceneObject::addComponent() {
    return static_cast<T*>(addComponent(std::make_unique<T>()));
}

template <class T>
T* SceneObject::component() const {
    for (const auto& part : parts) {
        if (auto* found = part->template as<T>()) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::allComponents() const {
    std::vector<T*> found;
    for (const auto& part : parts) {
        if (auto* match = part->template as<T>()) found.push_back(match);
    }
    return found;
}

template <class T>
T* SceneObject::componentBelow(bool includeInactive) const {
    if (!includeInactive && !activeInTree) return nullptr;
    if (T* own = component<T>()) return own;
    for (const Transform* c : objectTransform.children()) {
        if (T* found = c->object().componentBelow<T>(includeInactive)) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::componentsBelow(bool includeInactive) const {
    std::vector<T*> found;
    if (!includeInactive && !activeInTree) return found;
    for (T* own : allComponents<T>()) found.push_back(own);
    for (const Transform* c : objectTransform.children()) {
        for (T* deeper : c->object().componentsBelow<T>(includeInactive)) {
            found.push_back(deeper);
        }
    }
    return found;
}

template <class T>
T* SceneObject::componentAbove() const {
    for (const Transform* t = &objectTransform; t != nullptr; t = t->parent()) {
        if (T* found = t->object().component<T>()) return found;
    }
    return nullptr;
}

}  // namespace engine
