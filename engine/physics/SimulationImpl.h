#pragma once
// Inside of PhysicsSimulation: the library's world and the records behind each handle.
// Private to engine/physics.

#include <memory>
#include <optional>
#include <vector>

#include "engine/physics/BoundsKeepingWorld.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/ContactSources.h"
#include "engine/physics/MovingPairDispatcher.h"
#include "engine/physics/PhysicsSimulation.h"
#include "engine/physics/TouchingPairs.h"

namespace engine {

// Broadphase groups. Stand-alone colliders never meet each other (the level does
// not collide with itself); triggers are invisible to rays.
enum CollisionGroup : int {
    kBodyGroup = 1 << 6,
    kStaticGroup = 1 << 7,
    kBodyTriggerGroup = 1 << 8,
    kStaticTriggerGroup = 1 << 9,
    kRayVisibleGroups = kBodyGroup | kStaticGroup,
};

// What a library collision object stands for, in its user index; its second user
// index is its body or collider slot, its third the one collider slot it stands for
// (-1 for a body of several colliders).
enum ObjectRole : int { kRoleBody = 1, kRoleCollider = 2 };

inline constexpr uint32_t kNoSlot = UINT32_MAX;

// A pose with a unit rotation; a zero rotation (a quaternion left all zero) reads
// as no rotation.
inline Pose unitPose(const Pose& pose) { return {pose.position, glm::normalize(pose.rotation)}; }

struct ColliderRecord {
    uint32_t generation = 1;
    bool alive = false;
    ColliderSettings settings;
    uint32_t body = kNoSlot;
    std::unique_ptr<btCollisionShape> shape;
    std::shared_ptr<const TriangleMesh> meshSource;
    std::vector<btScalar> meshVertices;
    std::vector<int> meshIndices;
    std::unique_ptr<btTriangleIndexVertexArray> meshArrays;
    // Own library object: stand-alone colliders (a btRigidBody of mass 0) and
    // triggers (a plain collision object). Solid colliders of a body live in its
    // compound shape instead.
    std::unique_ptr<btCollisionObject> object;
    int childIndex = -1;     // in the body's compound shape, -1 when not in it
    bool kinematic = false;  // a stand-alone collider that has been moved

    bool ownObject() const { return object != nullptr; }
};

struct BodyRecord {
    uint32_t generation = 1;
    bool alive = false;
    BodySettings settings;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> rigid;
    std::vector<uint32_t> colliders;       // every collider of the body, oldest first
    std::vector<uint32_t> childColliders;  // compound child index -> collider slot
    Vec3 queuedVelocity{0.0f};             // velocity changes waiting for the step, m/s
    Vec3 queuedSpin{0.0f};                 // angular velocity changes, rad/s
    std::optional<Vec3> movePosition;
    std::optional<Quat> moveRotation;
    Vec3 velocityBeforeStep{0.0f};
    btTransform lastFinite =
        btTransform::getIdentity();  // where a body whose pose went bad is put back
    int wheelCount = 0;
    bool touched = false;       // in the list of bodies given something since the last step
    uint64_t velocityPass = 0;  // the last velocity pass that visited it
};

// What the contact pass reads of a collider, kept packed by collider slot so that the
// pass over a level's contacts stays in the cache instead of visiting every record.
struct ContactRole {
    uint32_t generation = 0;
    uint32_t body = kNoSlot;
    bool enabled = false;  // alive and taking part
    bool trigger = false;
    bool dynamic = false;        // on a body the simulation moves, not a kinematic one
    bool movedGeometry = false;  // stand-alone and moved by its object: it has a velocity
};

struct WheelRecord {
    uint32_t generation = 1;
    bool alive = false;
    uint32_t body = kNoSlot;
    Pose mount;
    Wheel model;
};

// Bullet's default pools hold 4096 contact manifolds and collision algorithms
// and are cleared whole when made: 4.4 MB written, and a thousand pages faulted
// in, before the first step, twice a run. A level keeps a few dozen pairs in
// contact; the dispatcher takes more from the heap once a pool is full.
inline btDefaultCollisionConstructionInfo smallPools() {
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = 256;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return pools;
}

struct PhysicsSimulation::Impl {
    Impl();
    ~Impl();

    btDefaultCollisionConfiguration configuration{smallPools()};
    MovingPairDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    ManifoldRecordingSolver solver;
    BoundsKeepingWorld world{&dispatcher, &broadphase, &solver, &configuration};

    std::vector<BodyRecord> bodies;
    std::vector<ColliderRecord> colliders;
    std::vector<WheelRecord> wheels;
    std::vector<uint32_t> freeBodies, freeColliders, freeWheels;
    std::vector<ContactRole> roles;       // by collider slot
    std::vector<uint32_t> movingBodies;   // slots given a target pose since the last step
    std::vector<uint32_t> touchedBodies;  // slots touched by touchBody since the last step
    uint64_t velocityPass = 0;
    std::vector<uint8_t> bodySimulated;  // by body slot, as the last step left them (1 simulated)
    std::vector<BodyId> simulatedList;   // the same, as a list
    std::vector<uint8_t>
        bodyWoke;  // by body slot: asleep (or new) before the last step, simulated after
    // A body woke during the last step, after the library chose what to solve: its
    // contacts may be in no solved manifold, so the contact pass reads them all.
    bool wokeInStep = true;
    TriggerPairs triggerPairs;
    btManifoldArray pairManifolds;  // scratch for the manifolds of one pair
    Wheel spareWheel;               // what a stale wheel handle reads and writes

    // Collider pairs in touch, by the step they last touched in.
    TouchingPairs touching;

    BodyRecord* body(BodyId id);
    const BodyRecord* body(BodyId id) const;
    ColliderRecord* collider(ColliderId id);
    const ColliderRecord* collider(ColliderId id) const;
    WheelRecord* wheel(WheelId id);
    const WheelRecord* wheel(WheelId id) const;
    BodyId bodyId(uint32_t slot) const { return {slot, bodies[slot].generation}; }
    ColliderId colliderId(uint32_t slot) const { return {slot, colliders[slot].generation}; }

    // Body frame <-> the library's centre-of-mass frame.
    btTransform centerOfMassTransform(const BodyRecord& record, const Pose& pose) const;
    Pose objectPose(const BodyRecord& record) const;
    btTransform colliderWorldTransform(const ColliderRecord& record) const;
    // The same as the library holds it now: no rotation is converted.
    btTransform colliderTransformNow(const ColliderRecord& record) const;

    void rebuildBodyShape(BodyRecord& record);
    void updateMassProperties(BodyRecord& record);
    void addColliderObject(ColliderRecord& record);
    void removeColliderObject(ColliderRecord& record);
    void syncBodyTriggers(BodyRecord& record);
    void forgetTouches(uint32_t colliderSlot);
    // Brings a collider slot's contact role up to date with its record.
    void refreshRole(uint32_t colliderSlot);
    void resetToRest(BodyRecord& record, const char* what);

    // Queues a force in newtons at a world point for the next step.
    void pushAt(BodyRecord& record, const Vec3& force, const Vec3& worldPoint);
    // Mass the body shows to a push at a world point along a unit direction, kilograms.
    float massAt(const BodyRecord& record, const Vec3& worldPoint, const Vec3& direction) const;
    void applyMoves();
    void updateWheels();
    void applyQueuedVelocities();
    void applyQueuedVelocity(BodyRecord& record);
    // Notes a body that was pushed, placed, woken or changed since the last step.
    void touchBody(BodyRecord& record);
    void afterStep();
    void keepPoseFinite(BodyRecord& record);
    // Whether a collider is, or moves with, something simulated after the last step.
    bool simulated(uint32_t colliderSlot) const;
    void collectContacts(std::vector<ContactEvent>& events, size_t& eventCount);
    void collectFrom(const btPersistentManifold& manifold, std::vector<ContactEvent>& events,
                     size_t& eventCount);
    static ContactEvent& nextEvent(std::vector<ContactEvent>& events, size_t& eventCount);
    // Velocity of a collider's body, or of moved level geometry, before the step.
    Vec3 velocityOf(uint32_t colliderSlot) const;

    // Collider slot touched by a manifold point on one of its two objects.
    uint32_t colliderAt(const btCollisionObject* object, int childIndex) const;
    // Whether a world point is inside a collider's solid shape.
    bool contains(const ColliderRecord& record, const btVector3& worldPoint) const;
    // Casts among `candidates` alone when given: what the broadphase holds where the ray
    // runs, gathered by gatherCandidates for several rays at once.
    std::optional<RayHit> castRay(
        const Vec3& origin, const Vec3& direction, float maxDistance,
        const btCollisionObject* ignored,
        const std::vector<const btBroadphaseProxy*>* candidates = nullptr) const;
    void gatherCandidates(const Vec3& boundsMin, const Vec3& boundsMax,
                          std::vector<const btBroadphaseProxy*>& candidates);
    // What the broadphase holds around one car's wheel rays, gathered once for all of them.
    std::vector<const btBroadphaseProxy*> wheelRayCandidates;
    // Gathers them for the body of wheels[first] and its wheels that follow, at `body`.
    void gatherWheelRayCandidates(size_t first, const Pose& body);
};

}  // namespace engine
