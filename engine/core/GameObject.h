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

class GameObject : public Object {
public:
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject() override;

    const std::string& name() const { return objectName; }
    void setName(std::string value) { objectName = std::move(value); }
    const std::string& tag() const { return objectTag; }
    void setTag(std::string value) { objectTag = std::move(value); }
    bool compareTag(std::string_view value) const { return objectTag == value; }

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
    T* getComponent() const;
    template <class T>
    std::vector<T*> getComponents() const;
    // Depth first, this object first; inactive objects only when includeInactive.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* getComponentInParent() const;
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
    explicit GameObject(std::string name);
    void onParentChanged();

    std::string objectName;
    std::string objectTag = "Untagged";
    Transform objectTransform{*this};
    std::vector<std::unique_ptr<Component>> parts;
    bool activeFlag = true;
    bool activeInTree = false;
    bool destroyPending = false;
    int scene = 0;
};

template <class T>
T* GameObject::addComponent() {
    return static_cast<T*>(addComponent(std::make_unique<T>()));
}

template <class T>
T* GameObject::getComponent() const {
    for (const auto& part : parts) {
        if (auto* found = dynamic_cast<T*>(part.get())) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponents() const {
    std::vector<T*> found;
    for (const auto& part : parts) {
        if (auto* match = dynamic_cast<T*>(part.get())) found.push_back(match);
    }
    return found;
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInTree) return nullptr;
    if (T* own = getComponent<T>()) return own;
    for (const Transform* c : objectTransform.children()) {
        if (T* found = c->gameObject().getComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    if (!includeInactive && !activeInTree) return found;
    for (T* own : getComponents<T>()) found.push_back(own);
    for (const Transform* c : objectTransform.children()) {
        for (T* deeper : c->gameObject().getComponentsInChildren<T>(includeInactive)) {
            found.push_back(deeper);
        }
    }
    return found;
}

template <class T>
T* GameObject::getComponentInParent() const {
    for (const Transform* t = &objectTransform; t != nullptr; t = t->parent()) {
        if (T* found = t->gameObject().getComponent<T>()) return found;
    }
    return nullptr;
}

}  // namespace engine
