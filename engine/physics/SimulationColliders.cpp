// Colliders of a physics world: shapes on bodies, stand-alone level geometry and
// triggers.

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

#include "engine/physics/PhysicsSimulation.h"
#include "engine/physics/SimulationImpl.h"

namespace engine {

namespace {

// Builds the library shape for a collider whose sizes are already clamped. A mesh also fills the
// record's own arrays, because the library shape points into them instead of copying.
std::unique_ptr<btCollisionShape> makeShape(ColliderRecord& record) {
    const ColliderShape& shape = record.settings.shape;
    switch (shape.kind) {
        case ShapeKind::Box:
            // The library takes half extents: a size of (2, 1, 4) becomes (1, 0.5, 2).
            return std::make_unique<btBoxShape>(toBt(shape.size * 0.5f));
        case ShapeKind::Sphere:
            return std::make_unique<btSphereShape>(shape.radius);
        case ShapeKind::Capsule: {
            // The height includes both round caps, while the library wants only the straight part:
            // height 2 with radius 0.5 gives 1. Height 0.8 with the same radius would give -0.2,
            // so it is held at 0 and the capsule becomes a sphere.
            const float cylinder = std::max(shape.height - 2.0f * shape.radius, 0.0f);
            // Direction 0 lies along X and 2 along Z; any other value stands along Y.
            if (shape.direction == 0)
                return std::make_unique<btCapsuleShapeX>(shape.radius, cylinder);
            if (shape.direction == 2)
                return std::make_unique<btCapsuleShapeZ>(shape.radius, cylinder);
            return std::make_unique<btCapsuleShape>(shape.radius, cylinder);
        }
        case ShapeKind::Mesh: {
            // The vertices and indices are appended, so the record's arrays must be empty here;
            // destroyCollider resets the whole record before its slot is used again.
            record.meshSource = shape.mesh;
            for (const Vec3& v : shape.mesh->vertices) {
                record.meshVertices.insert(record.meshVertices.end(), {v.x, v.y, v.z});
            }
            for (uint32_t i : shape.mesh->indices)
                record.meshIndices.push_back(static_cast<int>(i));
            // The array object keeps raw pointers into the two vectors, which must not change size
            // while the shape lives. Moving the record as the collider list grows is harmless,
            // since a moved vector keeps its buffer. 36 indices make 12 triangles.
            record.meshArrays = std::make_unique<btTriangleIndexVertexArray>(
                static_cast<int>(record.meshIndices.size() / 3), record.meshIndices.data(),
                static_cast<int>(3 * sizeof(int)), static_cast<int>(shape.mesh->vertices.size()),
                record.meshVertices.data(), static_cast<int>(3 * sizeof(btScalar)));
            return std::make_unique<btBvhTriangleMeshShape>(record.meshArrays.get(), true);
        }
    }
    return nullptr;
}

// One NaN or infinite component is enough to refuse a pose; normalizing the rotation would not
// repair it.
bool finitePose(const Pose& p) {
    return std::isfinite(p.position.x) && std::isfinite(p.position.y) &&
           std::isfinite(p.position.z) && std::isfinite(p.rotation.x) &&
           std::isfinite(p.rotation.y) && std::isfinite(p.rotation.z) &&
           std::isfinite(p.rotation.w);
}

}  // namespace

// Makes one of three things: a trigger with its own plain object, a stand-alone solid with a
// massless rigid body, or a solid on a body, which has no object and joins the body's compound
// shape. Refusals return an empty id before a slot is taken, so they use up nothing.
ColliderId PhysicsSimulation::createCollider(BodyId bodyId, const ColliderSettings& settings) {
    BodyRecord* owner = impl->body(bodyId);
    // An id that is valid but finds no body is refused; an id that is not valid asks for a
    // stand-alone collider.
    if (bodyId.valid() && owner == nullptr) return {};
    if (settings.shape.kind == ShapeKind::Mesh && owner != nullptr) {
        spdlog::warn("physics: a mesh collider on a rigid body is not supported; it is left out");
        return {};
    }
    for (const std::string& problem : shapeProblems(settings.shape)) {
        spdlog::warn("physics: collider {}; raised to {}", problem, kMinPhysicalSize);
    }
    // Clamping sizes cannot mend a mesh, so one with any problem is left out.
    if (settings.shape.kind == ShapeKind::Mesh && !shapeProblems(settings.shape).empty()) return {};

    uint32_t slot = kNoSlot;
    if (!impl->freeColliders.empty()) {
        slot = impl->freeColliders.back();
        impl->freeColliders.pop_back();
    } else {
        impl->colliders.emplace_back();
        // Room to free every slot made, so that destroying never grows the free list.
        impl->freeColliders.reserve(impl->colliders.capacity());
        slot = static_cast<uint32_t>(impl->colliders.size() - 1);
    }
    // Taken only after the list has grown, since growing may move the records and leave an earlier
    // reference dangling.
    ColliderRecord& record = impl->colliders[slot];
    record.alive = true;
    record.settings = settings;
    record.settings.shape = clampedShape(settings.shape);
    if (!finitePose(record.settings.pose)) {
        spdlog::error(
            "physics: a collider was created at a pose that is not finite; using the origin");
        record.settings.pose = Pose{};
    }
    record.settings.pose.rotation = glm::normalize(record.settings.pose.rotation);
    record.shape = makeShape(record);
    record.body = owner ? bodyId.index : kNoSlot;

    if (settings.isTrigger) {
        record.object = std::make_unique<btCollisionObject>();
        record.object->setCollisionFlags(record.object->getCollisionFlags() |
                                         btCollisionObject::CF_NO_CONTACT_RESPONSE);
        // A trigger of the level sleeps: what moves into it is itself simulated, and that is
        // enough for the pair to be tested, so the level's coins and checkpoints cost
        // nothing in a step that no body reaches them. A body's triggers move with it.
        record.object->forceActivationState(owner ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
        // The trigger is not tested against its own body, which it would otherwise overlap all the
        // time.
        if (owner) record.object->setIgnoreCollisionCheck(owner->rigid.get(), true);
    } else if (!owner) {
        // Zero mass makes the library treat the body as static.
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, record.shape.get());
        record.object = std::make_unique<btRigidBody>(info);
        record.object->setFriction(0.6f);
    }
    if (record.object) {
        record.object->setCollisionShape(record.shape.get());
        record.object->setUserIndex(kRoleCollider);
        record.object->setUserIndex2(static_cast<int>(slot));
        record.object->setUserIndex3(static_cast<int>(slot));
    }

    const ColliderId id = impl->colliderId(slot);
    // The slot must be in the owner's list and the shape made before the compound is rebuilt.
    // Triggers are listed too but cause no rebuild.
    if (owner) {
        owner->colliders.push_back(slot);
        if (!record.object) impl->rebuildBodyShape(*owner);
    }
    // A collider created disabled keeps its object out of the world until setColliderEnabled adds
    // it.
    if (record.object && record.settings.enabled) impl->addColliderObject(record);
    impl->refreshRole(slot);
    return id;
}

// A stale id does nothing. The collider leaves the world, the touching pairs and its body first,
// and only then is the record reset and the slot offered for reuse.
void PhysicsSimulation::destroyCollider(ColliderId id) {
    ColliderRecord* record = impl->collider(id);
    if (record == nullptr) return;
    impl->removeColliderObject(*record);
    impl->forgetTouches(id.index);
    const uint32_t bodySlot = record->body;
    const bool inCompound = record->childIndex >= 0;
    // Saved before the reset wipes it. The next collider in this slot gets a different generation,
    // so old ids can be told from new ones.
    const uint32_t generation = record->generation + 1;
    // Take it out of its body before the shape goes away.
    if (bodySlot != kNoSlot) {
        BodyRecord& owner = impl->bodies[bodySlot];
        std::erase(owner.colliders, id.index);
        if (inCompound) {
            record->settings.enabled = false;
            impl->rebuildBodyShape(owner);
        }
    }
    impl->colliders[id.index] = ColliderRecord{};
    // The counter skips 0 when it wraps: after 4294967295 comes 1.
    impl->colliders[id.index].generation = generation == 0 ? 1 : generation;
    impl->refreshRole(id.index);
    impl->freeColliders.push_back(id.index);
}

bool PhysicsSimulation::exists(ColliderId id) const { return impl->collider(id) != nullptr; }

// Asking for the state it already has returns early and so spares a compound rebuild. The setting
// is written before the role is refreshed and the shape rebuilt, since both follow from it.
void PhysicsSimulation::setColliderEnabled(ColliderId id, bool enabled) {
    ColliderRecord* record = impl->collider(id);
    if (record == nullptr || record->settings.enabled == enabled) return;
    record->settings.enabled = enabled;
    impl->refreshRole(id.index);
    if (!enabled) impl->forgetTouches(id.index);
    if (record->object) {
        if (enabled) {
            impl->addColliderObject(*record);
        } else {
            impl->removeColliderObject(*record);
        }
    } else if (record->body != kNoSlot) {
        impl->rebuildBodyShape(impl->bodies[record->body]);
    }
}

bool PhysicsSimulation::colliderEnabled(ColliderId id) const {
    const ColliderRecord* record = impl->collider(id);
    return record && record->settings.enabled;
}

bool PhysicsSimulation::isTrigger(ColliderId id) const {
    const ColliderRecord* record = impl->collider(id);
    return record && record->settings.isTrigger;
}

// A solid on a body moves by rebuilding the compound; anything else has its own object, which is
// moved directly.
void PhysicsSimulation::setColliderPose(ColliderId id, const Pose& pose) {
    ColliderRecord* record = impl->collider(id);
    if (record == nullptr) return;
    if (!finitePose(pose)) {
        spdlog::error("physics: a collider's new pose is not finite; it stays where it is");
        return;
    }
    record->settings.pose = Pose{pose.position, glm::normalize(pose.rotation)};
    if (record->body != kNoSlot && !record->object) {
        impl->rebuildBodyShape(impl->bodies[record->body]);
        return;
    }
    // Never null here: the only live colliders without an object are solids on a body, and those
    // have returned above.
    btCollisionObject& object = *record->object;
    // Happens on the first move only; the flag stays set until the collider is destroyed.
    if (record->body == kNoSlot && !record->settings.isTrigger && !record->kinematic) {
        // Level geometry that moves becomes kinematic: the step turns each move into a
        // velocity, so what stands on it is carried along.
        record->kinematic = true;
        object.setCollisionFlags(
            (object.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
            btCollisionObject::CF_KINEMATIC_OBJECT);
        object.forceActivationState(DISABLE_DEACTIVATION);
        impl->refreshRole(id.index);
    }
    object.setWorldTransform(impl->colliderWorldTransform(*record));
    // A disabled collider is not in the broadphase and has no bounds to refresh. For the others,
    // refreshing now lets queries find it at its new place before the next step.
    if (object.getBroadphaseHandle() != nullptr) impl->world.updateSingleAabb(&object);
}

// A stale id and a stand-alone collider both give an empty body id.
BodyId PhysicsSimulation::bodyOf(ColliderId id) const {
    const ColliderRecord* record = impl->collider(id);
    return record && record->body != kNoSlot ? impl->bodyId(record->body) : BodyId{};
}

uint64_t PhysicsSimulation::userData(ColliderId id) const {
    const ColliderRecord* record = impl->collider(id);
    return record ? record->settings.userData : 0;
}

}  // namespace engine
