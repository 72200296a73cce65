#pragma once
// Base of the colliders on scene objects. A collider belongs to the nearest rigid
// body at or above its object; without one it is level geometry (static, or moved
// with its object as a kinematic one). A disabled collider, or one on an inactive
// object, takes part in nothing.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/PhysicsIds.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

class PhysicsWorld;

class Collider : public Component {
public:
    bool enabled() const { return enabledFlag; }
    void setEnabled(bool value);
    bool isTrigger() const { return triggerFlag; }
    void setTrigger(bool value);
    // Offset of the shape in the object's frame, metres before scale.
    const Vec3& center() const { return centerOffset; }
    void setCenter(const Vec3& value);
    // The rigid body this collider moves with, or null for level geometry.
    Rigidbody* attachedRigidbody() const { return body.get(); }

    // The shape as the level designer set it, in the object's units (before scale).
    virtual ColliderShape designShape() const = 0;

    void onActiveInHierarchyChanged(bool active) override;
    void onDetached() override;
    void validate(std::vector<std::string>& problems) const override;

protected:
    // Subclasses call this when a field of their shape changes.
    void shapeChanged();

private:
    friend class PhysicsWorld;
    bool enabledFlag = true;
    bool triggerFlag = false;
    Vec3 centerOffset{0.0f};

    // Kept by the physics world while the collider takes part.
    PhysicsWorld* physics = nullptr;
    ColliderId id;
    Ref<Rigidbody> body;
    uint64_t seenVersion = 0;  // transform version at the last sync
};

}  // namespace engine
