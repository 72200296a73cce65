#pragma once
// A part of a scene object: colliders, renderers, audio sources and the game's
// behaviours. A component belongs to exactly one object and dies with it.

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/TypeCasts.h"

namespace engine {

class Behaviour;
class SceneObject;
class Transform;
struct TypeInfo;

class Component : public Object {
public:
    SceneObject& object() const { return *ownerObject; }
    Transform& transform() const;
    const std::string& name() const;
    // Registered type of this component; null for types that were never registered.
    const TypeInfo* type() const { return typeInfo; }
    // This component as a behaviour, or null: cheaper than a dynamic_cast on the
    // paths that visit every component of an object each step.
    virtual Behaviour* asBehaviour() { return nullptr; }
    // This component as a T (a kind of component, or a role its class takes on), or
    // null: what a dynamic_cast gives, answered once for each registered type.
    template <class T>
    T* as() {
        return typeCasts != nullptr ? typeCasts->cast<T>(this) : dynamic_cast<T*>(this);
    }
    template <class T>
    const T* as() const {
        return const_cast<Component*>(this)->as<const T>();
    }

    // Engine components (colliders, renderers) react to their object becoming
    // active or inactive in the hierarchy; behaviours use the hooks of Behaviour.
    virtual void onActiveInHierarchyChanged(bool /*active*/) {}
    // Called once the component is attached and its fields are set (before any hook).
    virtual void onAttached() {}
    // Called just before the component is freed (after every hook).
    virtual void onDetached() {}
    // Adds a line for each value that a level designer got wrong (a negative size,
    // a missing part); scene validation prints them.
    virtual void validate(std::vector<std::string>& /*problems*/) const {}

private:
    friend class SceneObject;
    friend class World;
    SceneObject* ownerObject = nullptr;
    const TypeInfo* typeInfo = nullptr;
    const TypeCasts* typeCasts = nullptr;  // those of typeInfo
};

}  // namespace engine
