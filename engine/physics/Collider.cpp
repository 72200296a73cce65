/*
 * Keeps a collider's place in the physics world in step with its component: becoming active
 * attaches it, going inactive or being detached removes it, and a shape change while attached
 * removes and re-adds it. Box, sphere and capsule each describe themselves through designShape,
 * which validate also checks.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

void Collider::setEnabled(bool value) {
    enabledFlag = value;
    // Switches the existing entry in place, without a detach and attach; with no valid id only the
    // flag changes.
    if (physics != nullptr && id.valid()) physics->simulation().setColliderEnabled(id, value);
}

void Collider::setTrigger(bool value) {
    triggerFlag = value;
    shapeChanged();
}

void Collider::setCenter(const Vec3& value) {
    centerOffset = value;
    shapeChanged();
}

void Collider::shapeChanged() {
    // The local copy keeps the world at hand for attach even if detach clears the member. While
    // unattached, a setter just stores its value.
    if (PhysicsWorld* world = physics) {
        world->detach(*this);
        world->attach(*this);
    }
}

void Collider::onActiveInHierarchyChanged(bool active) {
    if (active) {
        // The world comes from the services here, as the member is null until the collider takes
        // part.
        if (PhysicsWorld* world = Object::world().services().physics) world->attach(*this);
    } else if (physics != nullptr) {
        physics->detach(*this);
    }
}

void Collider::onDetached() {
    if (physics != nullptr) physics->detach(*this);
}

void Collider::validate(std::vector<std::string>& problems) const {
    const std::string kind = type() != nullptr ? type()->name : "Collider";
    for (const std::string& problem : shapeProblems(designShape()))
        problems.push_back(kind + ": " + problem);
}

ColliderShape BoxCollider::designShape() const {
    ColliderShape shape;
    shape.kind = ShapeKind::Box;
    shape.center = center();
    shape.size = extent;
    return shape;
}

ColliderShape SphereCollider::designShape() const {
    ColliderShape shape;
    shape.kind = ShapeKind::Sphere;
    shape.center = center();
    shape.radius = sphereRadius;
    return shape;
}

ColliderShape CapsuleCollider::designShape() const {
    ColliderShape shape;
    shape.kind = ShapeKind::Capsule;
    shape.center = center();
    shape.radius = capsuleRadius;
    shape.height = capsuleHeight;
    shape.direction = axis;
    return shape;
}

}  // namespace engine
