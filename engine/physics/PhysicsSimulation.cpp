/*
 * Keeps the bodies, colliders and wheels of one Bullet world in slot vectors and lets callers
 * reach them through handles that go stale when a slot is released. Bullet places a body by its
 * centre of mass while callers think in object poses, so poses are converted on the way in and
 * out. Forces and torques are not passed to Bullet but summed as velocity changes, which are
 * merged with drag and the spin limit just before the step. step() fixes the order: moves, wheels,
 * queued velocities, Bullet, the pass over the bodies, contacts. Lists of simulated and touched
 * bodies spare the velocity pass from visiting sleepers.
 */
#include "engine/physics/PhysicsSimulation.h"

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

#include "engine/physics/SimulationImpl.h"

namespace engine {

namespace {

bool finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool finite(const Quat& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}
bool finite(const Pose& p) { return finite(p.position) && finite(p.rotation); }

// Zero, negative and non-finite values are logged and replaced; a positive value below the
// minimum, such as 0.0002, is raised without a message.
float positiveOrMinimum(float value, const char* what) {
    if (std::isfinite(value) && value > 0.0f) return std::max(value, kMinPhysicalSize);
    spdlog::warn("physics: {} {} is not positive; using {}", what, value, kMinPhysicalSize);
    return kMinPhysicalSize;
}

// Hands out the slot freed last, or appends a record. Appending can move the whole vector, so
// pointers and references to records taken before this call must not be used after it.
template <class Record>
uint32_t takeSlot(std::vector<Record>& records, std::vector<uint32_t>& freeSlots) {
    if (!freeSlots.empty()) {
        const uint32_t slot = freeSlots.back();
        freeSlots.pop_back();
        return slot;
    }
    records.emplace_back();
    // Room to free every slot made, so that destroying never grows the free list.
    freeSlots.reserve(records.capacity());
    return static_cast<uint32_t>(records.size() - 1);
}

// Raises the generation before the slot can be taken again, so that handles to the old record fail
// in lookUp(). Assigning an empty record destroys what the old one owned, so its objects must be
// out of the Bullet world by then.
template <class Record>
void releaseSlot(std::vector<Record>& records, std::vector<uint32_t>& freeSlots, uint32_t slot) {
    const uint32_t generation = records[slot].generation + 1;
    records[slot] = Record{};
    // Wraps from the highest value to 1, because generation 0 marks a handle that names nothing.
    records[slot].generation = generation == 0 ? 1 : generation;
    freeSlots.push_back(slot);
}

// Null for an index out of range, a dead record or a handle of an earlier generation. The pointer
// holds only until the vector grows.
template <class Record, class Id>
Record* lookUp(std::vector<Record>& records, Id id) {
    if (id.index >= records.size()) return nullptr;
    Record& record = records[id.index];
    return record.alive && record.generation == id.generation ? &record : nullptr;
}

}  // namespace

// ---- Records -------------------------------------------------------------------

PhysicsSimulation::Impl::Impl() {
    // The starting value for the world; bodies receive it through updateMassProperties().
    world.setGravity({0.0f, -9.81f, 0.0f});
    // Report motion states of this step, not the previous one.
    world.setLatencyMotionStateInterpolation(false);
    // Only what moves needs new bounds each step; every move we make updates its own.
    world.setForceUpdateAllAabbs(false);
    // From here on the pair cache tells triggerPairs about pairs it adds and drops. It is set
    // before any object is added, so no pair is missed.
    broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&triggerPairs);
}

// The world holds plain pointers, so each object is taken out of it while the record that owns it
// still exists.
PhysicsSimulation::Impl::~Impl() {
    for (ColliderRecord& record : colliders) {
        if (record.alive && record.object) world.removeCollisionObject(record.object.get());
    }
    for (BodyRecord& record : bodies) {
        if (record.alive) world.removeRigidBody(record.rigid.get());
    }
}

// Swaps in a new world only when no body, collider or wheel is alive, and returns false otherwise.
// Slots, generations and gravity all start from their initial values again.
bool PhysicsSimulation::startOverIfEmpty() {
    auto alive = [](const auto& records) {
        return std::any_of(records.begin(), records.end(),
                           [](const auto& record) { return record.alive; });
    };
    if (alive(impl->bodies) || alive(impl->colliders) || alive(impl->wheels)) return false;
    impl = std::make_unique<Impl>();
    return true;
}

// Reserves the per-body lists along with the records, so that creating and waking up to `count`
// bodies does not make them grow. Within that number the records also keep their addresses.
void PhysicsSimulation::reserveBodies(size_t count) {
    impl->bodies.reserve(count);
    impl->freeBodies.reserve(count);
    impl->bodySimulated.reserve(count);
    impl->bodyWoke.reserve(count);
    impl->simulatedList.reserve(count);
    impl->touchedBodies.reserve(count);
    impl->movingBodies.reserve(count);
}

BodyRecord* PhysicsSimulation::Impl::body(BodyId id) { return lookUp(bodies, id); }
// lookUp() takes a mutable vector but only reads it, and the result is handed back as const, so
// the cast changes nothing.
const BodyRecord* PhysicsSimulation::Impl::body(BodyId id) const {
    return lookUp(const_cast<std::vector<BodyRecord>&>(bodies), id);
}
ColliderRecord* PhysicsSimulation::Impl::collider(ColliderId id) { return lookUp(colliders, id); }
const ColliderRecord* PhysicsSimulation::Impl::collider(ColliderId id) const {
    return lookUp(const_cast<std::vector<ColliderRecord>&>(colliders), id);
}
WheelRecord* PhysicsSimulation::Impl::wheel(WheelId id) { return lookUp(wheels, id); }
const WheelRecord* PhysicsSimulation::Impl::wheel(WheelId id) const {
    return lookUp(const_cast<std::vector<WheelRecord>&>(wheels), id);
}

// Moves from the object's pose to the frame Bullet simulates. An unrotated object at (10, 0, 0)
// with its centre of mass at (0, -0.5, 0) gives (10, -0.5, 0). The offset is multiplied on the
// right so that it turns with the object.
btTransform PhysicsSimulation::Impl::centerOfMassTransform(const BodyRecord& record,
                                                           const Pose& pose) const {
    return toBt(pose) * translation(record.settings.centerOfMass);
}

// The inverse of centerOfMassTransform(): (10, -0.5, 0) in the same example leads back to (10, 0,
// 0). It depends on the current centreOfMass setting, so the setting and the rigid body's
// transform have to change together.
Pose PhysicsSimulation::Impl::objectPose(const BodyRecord& record) const {
    return fromBt(record.rigid->getWorldTransform() * translation(-record.settings.centerOfMass));
}

// The pose in the settings is relative to the owning body's object, or to the world when the
// collider has no body.
btTransform PhysicsSimulation::Impl::colliderWorldTransform(const ColliderRecord& record) const {
    const btTransform local =
        toBt(record.settings.pose) * translation(record.settings.shape.center);
    if (record.body == kNoSlot) return local;
    return toBt(objectPose(bodies[record.body])) * local;
}

namespace {

// Compares squared lengths with the squared tolerance, row by row for the rotation and then for
// the offset, which saves the square roots.
bool isIdentity(const btTransform& transform) {
    constexpr float kTolerance = 1e-6f;
    const btMatrix3x3& basis = transform.getBasis();
    const btMatrix3x3 identity = btMatrix3x3::getIdentity();
    for (int row = 0; row < 3; ++row) {
        if ((basis[row] - identity[row]).length2() > kTolerance * kTolerance) return false;
    }
    return transform.getOrigin().length2() <= kTolerance * kTolerance;
}

}  // namespace

// Prefers what Bullet holds: the collider's own object, or else its child in the body's compound
// shape. Child transforms start from the centre of mass, so they combine directly with the rigid
// body's transform. A collider that has neither, such as a disabled solid on a body, is computed
// from its settings.
btTransform PhysicsSimulation::Impl::colliderTransformNow(const ColliderRecord& record) const {
    if (record.object) return record.object->getWorldTransform();
    if (record.body != kNoSlot && record.childIndex >= 0) {
        const BodyRecord& owner = bodies[record.body];
        return owner.rigid->getWorldTransform() *
               owner.compound->getChildTransform(record.childIndex);
    }
    return colliderWorldTransform(record);
}

// The body's solid colliders make up its compound shape, placed so that the
// body turns about its centre of mass. A body of a single convex collider placed
// at its centre of mass (a crate, a barrel) collides with that shape itself: the
// compound shape would cost a level of indirection in every contact and ray test.
// Its mass properties come from the compound shape either way.
void PhysicsSimulation::Impl::rebuildBodyShape(BodyRecord& record) {
    // Taken from the end, because removing by index moves the last child into the gap.
    while (record.compound->getNumChildShapes() > 0) {
        record.compound->removeChildShapeByIndex(record.compound->getNumChildShapes() - 1);
    }
    record.childColliders.clear();
    const btTransform fromCenter = translation(-record.settings.centerOfMass);
    for (uint32_t slot : record.colliders) {
        ColliderRecord& c = colliders[slot];
        // Stays -1 for disabled colliders and triggers, which marks them as having no child in the
        // compound shape.
        c.childIndex = -1;
        if (!c.settings.enabled || c.settings.isTrigger) continue;
        const btTransform local = toBt(c.settings.pose) * translation(c.settings.shape.center);
        // Read before the child is added, so it equals the new child's index. childColliders grows
        // in step, so childColliders[childIndex] leads back to this slot.
        c.childIndex = record.compound->getNumChildShapes();
        record.compound->addChildShape(fromCenter * local, c.shape.get());
        record.childColliders.push_back(slot);
    }
    // Adding a child only widens the stored bounds and removing one by index leaves them as they
    // were, so they are measured afresh.
    record.compound->recalculateLocalAabb();
    // The one collider a contact or ray on this body can mean, when there is one.
    record.rigid->setUserIndex3(
        record.childColliders.size() == 1 ? static_cast<int>(record.childColliders[0]) : -1);
    btCollisionShape* collisionShape = record.compound.get();
    if (record.childColliders.size() == 1) {
        const ColliderRecord& only = colliders[record.childColliders[0]];
        // Used alone, a shape has no offset or rotation of its own, so its child transform has to
        // be the identity. A crate whose centre of mass is set 0.2 m lower keeps the compound
        // shape.
        if (only.settings.shape.kind != ShapeKind::Mesh &&
            isIdentity(record.compound->getChildTransform(0))) {
            collisionShape = only.shape.get();
        }
    }
    record.rigid->setCollisionShape(collisionShape);
    // Contacts cached for the old shape would name the wrong children.
    if (record.rigid->getBroadphaseHandle() != nullptr) {
        broadphase.getOverlappingPairCache()->cleanProxyFromPairs(
            record.rigid->getBroadphaseHandle(), &dispatcher);
        world.updateSingleAabb(record.rigid.get());
    }
    // Comes last because the inertia is worked out from the finished compound shape.
    updateMassProperties(record);
}

// Derives everything from the settings and the compound shape, so it can be called again after any
// change to mass, gravity, shape or the kinematic flag. For a dynamic body it also wakes the body.
void PhysicsSimulation::Impl::updateMassProperties(BodyRecord& record) {
    btRigidBody& rigid = *record.rigid;
    if (record.settings.isKinematic) {
        // Zero mass is Bullet's way of saying that nothing can push the body.
        rigid.setMassProps(0.0f, {0.0f, 0.0f, 0.0f});
        rigid.setCollisionFlags(rigid.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        // A body in this state counts as active, so it stays in the simulated list and its
        // triggers follow it after each step.
        rigid.setActivationState(DISABLE_DEACTIVATION);
        // Its bounds were swept along its motion while it moved on its own.
        world.markBoundsStale(&rigid);
    } else {
        btVector3 inertia(0.0f, 0.0f, 0.0f);
        const float mass = record.settings.mass;
        if (record.compound->getNumChildShapes() > 0)
            record.compound->calculateLocalInertia(mass, inertia);
        // A body without solid colliders still turns, like a small ball.
        if (inertia.x() <= 0.0f || inertia.y() <= 0.0f || inertia.z() <= 0.0f) {
            // A solid ball's inertia, 2/5 of mass times radius squared, with a radius of 0.5 m:
            // 1000 kg gives 100. One axis at zero is enough to replace all three.
            const float ball = 0.4f * mass * 0.25f;
            inertia.setValue(ball, ball, ball);
        }
        rigid.setCollisionFlags(rigid.getCollisionFlags() &
                                ~btCollisionObject::CF_KINEMATIC_OBJECT);
        rigid.setMassProps(mass, inertia);
        // Forced, because setActivationState() does not leave DISABLE_DEACTIVATION, the state a
        // body has while it is kinematic. A body with wheels keeps that state and so does not fall
        // asleep.
        rigid.forceActivationState(record.wheelCount > 0 ? DISABLE_DEACTIVATION : ACTIVE_TAG);
        rigid.activate(true);
        touchBody(record);
    }
    // Each body carries its own gravity, as createBody() takes it out of the world's. This is also
    // where switching gravity off for one body takes effect.
    rigid.setGravity(record.settings.useGravity && !record.settings.isKinematic
                         ? world.getGravity()
                         : btVector3(0, 0, 0));
    // The world-space inverse inertia must match the new values, since addTorque() reads it
    // directly.
    rigid.updateInertiaTensor();
}

void PhysicsSimulation::Impl::addColliderObject(ColliderRecord& record) {
    const bool onBody = record.body != kNoSlot;
    btCollisionObject& object = *record.object;
    object.setWorldTransform(colliderWorldTransform(record));
    // Both transforms start equal so that placing the object is not taken for motion.
    object.setInterpolationWorldTransform(object.getWorldTransform());
    if (record.settings.isTrigger) {
        const int group = onBody ? kBodyTriggerGroup : kStaticTriggerGroup;
        // A level trigger leaves level geometry and other level triggers out of its mask, as
        // neither would enter it by simulation. A trigger on a body can meet level geometry, so
        // its mask takes in all four groups.
        const int mask = onBody
                             ? (kBodyGroup | kStaticGroup | kBodyTriggerGroup | kStaticTriggerGroup)
                             : (kBodyGroup | kBodyTriggerGroup);
        world.addCollisionObject(&object, group, mask);
    } else {
        // The cast relies on a solid collider's object having been created as a btRigidBody.
        world.addRigidBody(static_cast<btRigidBody*>(&object), kStaticGroup,
                           kBodyGroup | kBodyTriggerGroup);
    }
    // The library's first bounds leave out the margin every later update adds.
    world.markBoundsStale(&object);
}

// An object has a broadphase handle only while it is in the world, so a second call does nothing.
void PhysicsSimulation::Impl::removeColliderObject(ColliderRecord& record) {
    if (record.object && record.object->getBroadphaseHandle() != nullptr) {
        world.removeCollisionObject(record.object.get());
    }
}

// Triggers are separate objects that Bullet does not move with the body, so they are placed from
// its pose here. Colliders without an object of their own move with the compound shape and are
// skipped.
void PhysicsSimulation::Impl::syncBodyTriggers(BodyRecord& record) {
    for (uint32_t slot : record.colliders) {
        ColliderRecord& c = colliders[slot];
        if (!c.object || !c.settings.enabled) continue;
        c.object->setWorldTransform(colliderWorldTransform(c));
        // Bounds have to be refreshed by hand, as the world does not update all of them each step.
        world.updateSingleAabb(c.object.get());
    }
}

// A key holds one collider slot in its upper 32 bits and the other in its lower 32. The pair made
// of 3 and 7 is dropped when either slot is forgotten, so a later collider in that slot does not
// inherit the touch.
void PhysicsSimulation::Impl::forgetTouches(uint32_t colliderSlot) {
    touching.forgetIf([colliderSlot](uint64_t key) {
        return uint32_t(key >> 32) == colliderSlot || uint32_t(key & 0xffffffffu) == colliderSlot;
    });
}

// Copies what contact handling needs to know about a collider into a compact entry. The copy does
// not follow the records by itself, so it has to be refreshed when one of its sources changes, as
// setKinematic() does.
void PhysicsSimulation::Impl::refreshRole(uint32_t colliderSlot) {
    if (roles.size() <= colliderSlot) roles.resize(colliderSlot + 1);
    const ColliderRecord& record = colliders[colliderSlot];
    ContactRole& role = roles[colliderSlot];
    role.generation = record.generation;
    role.body = record.body;
    role.enabled = record.alive && record.settings.enabled;
    role.trigger = record.settings.isTrigger;
    role.dynamic = record.body != kNoSlot && !bodies[record.body].settings.isKinematic;
    role.movedGeometry = record.kinematic;
}

// Stops the body where it is and throws away pushes and moves still waiting, since they may carry
// the bad number. Its slot may remain in movingBodies; applyMoves() skips it there because no
// target is left.
void PhysicsSimulation::Impl::resetToRest(BodyRecord& record, const char* what) {
    spdlog::error("physics: {} is not a finite number; the body is put to rest", what);
    record.queuedVelocity = Vec3{0.0f};
    record.queuedSpin = Vec3{0.0f};
    record.movePosition.reset();
    record.moveRotation.reset();
    record.rigid->setLinearVelocity({0, 0, 0});
    record.rigid->setAngularVelocity({0, 0, 0});
    record.rigid->clearForces();
}

// ---- World ---------------------------------------------------------------------

PhysicsSimulation::PhysicsSimulation() : impl(std::make_unique<Impl>()) { events.reserve(64); }
// Defined here because unique_ptr needs the complete Impl type to delete it.
PhysicsSimulation::~PhysicsSimulation() = default;

void PhysicsSimulation::step() {
    // Moves come first so that the wheels work from the new poses, and the velocities follow so
    // that whatever was queued up to this point counts in this step.
    impl->applyMoves();
    impl->updateWheels();
    impl->applyQueuedVelocities();
    // The solver only appends to this list, so manifolds of the previous step must go first.
    impl->solver.solved.clear();
    // The time passed equals the fixed step and one substep is allowed, so each call advances the
    // world by exactly one step.
    impl->world.stepSimulation(kPhysicsStep, 1, kPhysicsStep);
    impl->afterStep();
    impl->collectContacts(events, eventCount);
}

Vec3 PhysicsSimulation::gravity() const { return fromBt(impl->world.getGravity()); }

// The world's own call passes over bodies flagged to ignore its gravity, so each living body is
// given the new value in turn. Dynamic bodies wake up, as one at rest may now have to fall.
void PhysicsSimulation::setGravity(const Vec3& value) {
    impl->world.setGravity(toBt(value));
    for (BodyRecord& record : impl->bodies) {
        if (record.alive) impl->updateMassProperties(record);
    }
}

// ---- Bodies --------------------------------------------------------------------

BodyId PhysicsSimulation::createBody(const BodySettings& settings) {
    const uint32_t slot = takeSlot(impl->bodies, impl->freeBodies);
    // The reference is taken after takeSlot(), which may have moved the records.
    BodyRecord& record = impl->bodies[slot];
    record.alive = true;
    record.settings = settings;
    record.settings.mass = positiveOrMinimum(settings.mass, "mass");
    if (!finite(settings.pose)) {
        spdlog::error("physics: a body was created at a pose that is not finite; using the origin");
        record.settings.pose = Pose{};
    }
    record.settings.pose = unitPose(record.settings.pose);
    record.compound = std::make_unique<btCompoundShape>();
    // No motion state is given; poses are read from the rigid body's world transform.
    btRigidBody::btRigidBodyConstructionInfo info(record.settings.mass, nullptr,
                                                  record.compound.get());
    info.m_startWorldTransform = impl->centerOfMassTransform(record, record.settings.pose);
    record.rigid = std::make_unique<btRigidBody>(info);
    // Gives keepPoseFinite() a sound place to return to even if the first step goes wrong.
    record.lastFinite = info.m_startWorldTransform;
    // Bullet's damping stays off because applyQueuedVelocity() applies the drag settings itself.
    record.rigid->setDamping(0.0f, 0.0f);
    // Spin stays as the game sets it; no gyroscopic drift.
    record.rigid->setFlags(record.rigid->getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
    // The user indices lead from a Bullet object back to its kind and its record slot.
    record.rigid->setUserIndex(kRoleBody);
    record.rigid->setUserIndex2(static_cast<int>(slot));
    impl->world.addRigidBody(record.rigid.get(), kBodyGroup,
                             kBodyGroup | kStaticGroup | kBodyTriggerGroup | kStaticTriggerGroup);
    record.rigid->setFlags(record.rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    // With no colliders yet this leaves an empty compound shape, and updateMassProperties() falls
    // back to the inertia of a ball.
    impl->rebuildBodyShape(record);
    return impl->bodyId(slot);
}

// Wheels and colliders go before the body they refer to, and the rigid body leaves the world
// before releaseSlot() destroys it. A handle that is already stale is ignored.
void PhysicsSimulation::destroyBody(BodyId id) {
    BodyRecord* record = impl->body(id);
    if (record == nullptr) return;
    for (uint32_t slot = 0; slot < impl->wheels.size(); ++slot) {
        if (impl->wheels[slot].alive && impl->wheels[slot].body == id.index) {
            releaseSlot(impl->wheels, impl->freeWheels, slot);
        }
    }
    // A copy, so that the loop does not run over a list that destroying a collider may alter.
    const std::vector<uint32_t> owned = record->colliders;
    for (uint32_t slot : owned) destroyCollider(impl->colliderId(slot));
    impl->world.removeRigidBody(impl->bodies[id.index].rigid.get());
    releaseSlot(impl->bodies, impl->freeBodies, id.index);
}

bool PhysicsSimulation::exists(BodyId id) const { return impl->body(id) != nullptr; }

// Kinematic bodies count as simulated too, since they are kept from falling asleep.
bool PhysicsSimulation::isSimulated(BodyId id) const {
    const BodyRecord* record = impl->body(id);
    return record && record->rigid->isActive();
}

// Describes the last step. The view holds only until the next step refills the list, and it can
// still name bodies destroyed since, whose handles then read as gone.
std::span<const BodyId> PhysicsSimulation::simulatedBodies() const { return impl->simulatedList; }

// Like the other getters, returns a neutral value when the handle is stale.
Pose PhysicsSimulation::pose(BodyId id) const {
    const BodyRecord* record = impl->body(id);
    return record ? impl->objectPose(*record) : Pose{};
}

// Places the body at once and keeps its velocity. For a kinematic body this is a jump that pushes
// nothing, unlike movePosition() and moveRotation(). A pose that is not finite leaves the body in
// place, at rest.
void PhysicsSimulation::setPose(BodyId id, const Pose& value) {
    BodyRecord* record = impl->body(id);
    if (record == nullptr) return;
    if (!finite(value)) {
        impl->resetToRest(*record, "a body's new pose");
        return;
    }
    const Pose pose{value.position, glm::normalize(value.rotation)};
    const btTransform transform = impl->centerOfMassTransform(*record, pose);
    record->lastFinite = transform;
    record->rigid->setWorldTransform(transform);
    // Set together with the world transform so that the jump is not read as a velocity.
    record->rigid->setInterpolationWorldTransform(transform);
    record->rigid->updateInertiaTensor();
    record->rigid->activate(true);
    impl->touchBody(*record);
    impl->world.updateSingleAabb(record->rigid.get());
    // Moves the triggers now, so that they are not left at the old place until the step ends.
    impl->syncBodyTriggers(*record);
}

// Only stores the target; applyMoves() carries it out at the next step. A later call before then
// replaces the target, and one to moveRotation() is merged with it into a single move.
void PhysicsSimulation::movePosition(BodyId id, const Vec3& position) {
    BodyRecord* record = impl->body(id);
    if (record == nullptr) return;
    if (!finite(position)) return impl->resetToRest(*record, "a body's target position");
    // With a target already pending the slot is already listed.
    if (!record->movePosition && !record->moveRotation) impl->movingBodies.push_back(id.index);
    record->movePosition = position;
}

void PhysicsSimulation::moveRotation(BodyId id, const Quat& rotation) {
    BodyRecord* record = impl->body(id);
    if (record == nullptr) return;
    if (!finite(rotation)) return impl->resetToRest(*record, "a body's target rotation");
    if (!record->movePosition && !record->moveRotation) impl->movingBodies.push_back(id.index);
    record->moveRotation = glm::normalize(rotation);
}

Vec3 PhysicsSimulation::velocity(BodyId id) const {
    const BodyRecord* record = impl->body(id);
    return record ? fromBt(record->rigid->getLinearVelocity()) : Vec3{0.0f};
}

// Replaces the current velocity at once, while pushes already queued are still added at the next
// step. Kinematic bodies ignore the call.
void PhysicsSimulation::setVelocity(BodyId id, const Vec3& value) {
    BodyRecord* record = impl->body(id);
    if (record == nullptr || record->settings.isKinematic) return;
    if (!finite(value)) return impl->resetToRest(*record, "a body's velocity");
    record->rigid->setLinearVelocity(toBt(value));
    record->rigid->activate(true);
    // A sleeping body is not in the simulated list, so it must be marked for the next velocity
    // pass to reach it.
    impl->touchBody(*record);
}

Vec3 PhysicsSimulation::angularVelocity(BodyId id) const {
    const BodyRecord* record = impl->body(id);
    return record ? fromBt(record->rigid->getAngularVelocity()) : Vec3{0.0f};
}

void PhysicsSimulation::setAngularVelocity(BodyId id, const Vec3& value) {
    BodyRecord* record = impl->body(id);
    if (record == nullptr || record->settings.isKinematic) return;
    if (!finite(value)) return impl->resetToRest(*record, "a body's angular velocity");
    record->rigid->setAngularVelocity(toBt(value));
    record->rigid->activate(true);
    impl->touchBody(*record);
}

// Adds the spin's share, spin x offset, to the linear velocity. With velocity (5, 0, 0), spin (0,
// 2, 0) and a point 1 m along +Z from the centre of mass the result is (7, 0, 0).
Vec3 PhysicsSimulation::pointVelocity(BodyId id, const Vec3& worldPoint) const {
    const BodyRecord* record = impl->body(id);
    if (record == nullptr) return Vec3{0.0f};
    const btVector3 offset = toBt(worldPoint) - record->rigid->getCenterOfMassPosition();
    return fromBt(record->rigid->getVelocityInLocalPoint(offset));
}

float PhysicsSimulation::mass(BodyId id) const {
    const BodyRecord* record = impl->body(id);
    return record ? record->settings.mass : 0.0f;
}

void PhysicsSimulation::setMass(BodyId id, float kilograms) {
    if (BodyRecord* record = impl->body(id)) {
        // Stored for a kinematic body as well, and used once it becomes dynamic.
        record->settings.mass = positiveOrMinimum(kilograms, "mass");
        impl->updateMassProperties(*record);
    }
}

float PhysicsSimulation::drag(BodyId id) const {
    const BodyRecord* record = impl->body(id);
    return record ? record->settings.drag : 0.0f;
}

void PhysicsSimulation::setDrag(BodyId id, float perSecond) {
    if (BodyRecord* record = impl->body(id)) {
        // Kept at zero or above so that the divisor in applyQueuedVelocity() is never below 1.
        record->settings.drag = std::isfinite(perSecond) ? std::max(perSecond, 0.0f) : 0.0f;
    }
}

float PhysicsSimulation::angularDrag(BodyId id) const {
    const BodyRecord* record = impl->body(id);
    return record ? record->settings.angularDrag : 0.0f;
}

void PhysicsSimulation::setAngularDrag(BodyId id, float perSecond) {
    if (BodyRecord* record = impl->body(id)) {
        record->settings.angularDrag = std::isfinite(perSecond) ? std::max(perSecond, 0.0f) : 0.0f;
    }
}

Vec3 PhysicsSimulation::centerOfMass(BodyId id) const {
    const BodyRecord* record = impl->body(id);
    return record ? record->settings.centerOfMass : Vec3{0.0f};
}

void PhysicsSimulation::setCenterOfMass(BodyId id, const Vec3& local) {
    BodyRecord* record = impl->body(id);
    if (record == nullptr || !finite(local)) return;
    // Keep the object where it is; only the point it turns about moves.
    const Pose pose = impl->objectPose(*record);
    // objectPose() depends on this value, so the pose above had to be read while the old one was
    // still set.
    record->settings.centerOfMass = local;
    const btTransform transform = impl->centerOfMassTransform(*record, pose);
    record->rigid->setWorldTransform(transform);
    record->rigid->setInterpolationWorldTransform(transform);
    // The compound's children are placed relative to the centre of mass, so they all shift when it
    // moves.
    impl->rebuildBodyShape(*record);
}

bool PhysicsSimulation::isKinematic(BodyId id) const {
    const BodyRecord* record = impl->body(id);
    return record && record->settings.isKinematic;
}

void PhysicsSimulation::setKinematic(BodyId id, bool kinematic) {
    BodyRecord* record = impl->body(id);
    if (record == nullptr || record->settings.isKinematic == kinematic) return;
    record->settings.isKinematic = kinematic;
    if (kinematic) {
        record->rigid->setLinearVelocity({0, 0, 0});
        record->rigid->setAngularVelocity({0, 0, 0});
    }
    impl->updateMassProperties(*record);
    // The roles hold a copy of whether the body is dynamic.
    for (uint32_t slot : record->colliders) impl->refreshRole(slot);
}

bool PhysicsSimulation::useGravity(BodyId id) const {
    const BodyRecord* record = impl->body(id);
    return record && record->settings.useGravity;
}

void PhysicsSimulation::setUseGravity(BodyId id, bool enabled) {
    if (BodyRecord* record = impl->body(id)) {
        record->settings.useGravity = enabled;
        impl->updateMassProperties(*record);
    }
}

float PhysicsSimulation::maxAngularVelocity(BodyId id) const {
    const BodyRecord* record = impl->body(id);
    return record ? record->settings.maxAngularVelocity : 0.0f;
}

// A negative limit becomes 0, which stops all spin at the next velocity pass; a value that is not
// finite becomes 7.
void PhysicsSimulation::setMaxAngularVelocity(BodyId id, float radiansPerSecond) {
    if (BodyRecord* record = impl->body(id)) {
        record->settings.maxAngularVelocity =
            std::isfinite(radiansPerSecond) ? std::max(radiansPerSecond, 0.0f) : 7.0f;
    }
}

// Every mode is turned into a change of velocity and summed until the next step. An impulse of 100
// on 50 kg adds 2 m/s, and a force of 600 on 1200 kg adds 0.5 m/s times the step length. The mass
// is at least kMinPhysicalSize, so the division is sound.
void PhysicsSimulation::addForce(BodyId id, const Vec3& force, ForceMode mode) {
    BodyRecord* record = impl->body(id);
    if (record == nullptr || record->settings.isKinematic) return;
    if (!finite(force)) return impl->resetToRest(*record, "a force");
    const float perMass = 1.0f / record->settings.mass;
    // Marks the body without waking it; the velocity pass wakes it only if the queued sum is not
    // zero.
    impl->touchBody(*record);
    switch (mode) {
        case ForceMode::Force:
            record->queuedVelocity += force * perMass * kPhysicsStep;
            break;
        case ForceMode::Acceleration:
            record->queuedVelocity += force * kPhysicsStep;
            break;
        case ForceMode::Impulse:
            record->queuedVelocity += force * perMass;
            break;
        case ForceMode::VelocityChange:
            record->queuedVelocity += force;
            break;
    }
}

void PhysicsSimulation::addForceAtPosition(BodyId id, const Vec3& force, const Vec3& worldPoint,
                                           ForceMode mode) {
    BodyRecord* record = impl->body(id);
    if (record == nullptr || record->settings.isKinematic) return;
    if (!finite(force) || !finite(worldPoint)) return impl->resetToRest(*record, "a force");
    addForce(id, force, mode);
    // The turning part is arm x force: a force of (0, 0, 10) applied 2 m along +X from the centre
    // of mass gives a torque of (0, -20, 0). Both parts use the same mode.
    const Vec3 arm = worldPoint - fromBt(record->rigid->getCenterOfMassPosition());
    addTorque(id, glm::cross(arm, force), mode);
}

void PhysicsSimulation::addTorque(BodyId id, const Vec3& torque, ForceMode mode) {
    BodyRecord* record = impl->body(id);
    if (record == nullptr || record->settings.isKinematic) return;
    if (!finite(torque)) return impl->resetToRest(*record, "a torque");
    // This is the tensor for the body's current rotation, which is why setPose() and applyMoves()
    // update it after turning the body. The two modes that ignore mass use the torque as it is.
    const btMatrix3x3& inverseInertia = record->rigid->getInvInertiaTensorWorld();
    const Vec3 perInertia = fromBt(inverseInertia * toBt(torque));
    impl->touchBody(*record);
    switch (mode) {
        case ForceMode::Force:
            record->queuedSpin += perInertia * kPhysicsStep;
            break;
        case ForceMode::Acceleration:
            record->queuedSpin += torque * kPhysicsStep;
            break;
        case ForceMode::Impulse:
            record->queuedSpin += perInertia;
            break;
        case ForceMode::VelocityChange:
            record->queuedSpin += torque;
            break;
    }
}

void PhysicsSimulation::addRelativeTorque(BodyId id, const Vec3& torque, ForceMode mode) {
    const BodyRecord* record = impl->body(id);
    if (record == nullptr) return;
    // Turns the torque from the body's axes to the world's, which addTorque() expects.
    addTorque(id, fromBt(record->rigid->getWorldTransform().getBasis() * toBt(torque)), mode);
}

// ---- Step parts ------------------------------------------------------------------

void PhysicsSimulation::Impl::applyMoves() {
    for (uint32_t slot : movingBodies) {
        BodyRecord& record = bodies[slot];
        // A body destroyed since, or listed twice, has no move left.
        if (!record.alive || (!record.movePosition && !record.moveRotation)) continue;
        // Starts from the current pose, so a move of the position alone keeps the rotation, and
        // the other way round.
        Pose pose = objectPose(record);
        if (record.movePosition) pose.position = *record.movePosition;
        if (record.moveRotation) pose.rotation = *record.moveRotation;
        record.movePosition.reset();
        record.moveRotation.reset();
        const btTransform transform = centerOfMassTransform(record, pose);
        record.rigid->setWorldTransform(transform);
        // A kinematic body keeps its old interpolation pose, so the step sees the move
        // as a velocity and pushes what it meets; a dynamic one is simply placed.
        if (!record.settings.isKinematic) record.rigid->setInterpolationWorldTransform(transform);
        record.rigid->updateInertiaTensor();
        record.rigid->activate(true);
        touchBody(record);
        world.updateSingleAabb(record.rigid.get());
    }
    movingBodies.clear();
}

// Lists the body for the next velocity pass, once however often it is touched. The slot comes from
// the record's address, so the record must be an element of `bodies`, not a copy.
void PhysicsSimulation::Impl::touchBody(BodyRecord& record) {
    if (record.touched) return;
    record.touched = true;
    touchedBodies.push_back(static_cast<uint32_t>(&record - bodies.data()));
}

// Bodies asleep after the last step and left alone since are still asleep, with no
// motion to slow down: only the simulated and the touched ones are visited.
void PhysicsSimulation::Impl::applyQueuedVelocities() {
    // A new pass number makes the marks of the previous pass stale without clearing them.
    ++velocityPass;
    for (const BodyId id : simulatedList) {
        if (BodyRecord* record = body(id)) applyQueuedVelocity(*record);
    }
    // A body can be both simulated and touched, and a slot freed and taken again can appear here
    // twice; the pass number lets each be handled once.
    for (const uint32_t slot : touchedBodies) {
        BodyRecord& record = bodies[slot];
        record.touched = false;
        if (record.alive) applyQueuedVelocity(record);
    }
    touchedBodies.clear();
}

// Folds queued pushes, drag and the spin limit into the velocity Bullet starts from. Running it
// twice in a pass would apply drag twice.
void PhysicsSimulation::Impl::applyQueuedVelocity(BodyRecord& record) {
    if (record.velocityPass == velocityPass) return;  // listed twice
    record.velocityPass = velocityPass;
    btRigidBody& rigid = *record.rigid;
    if (record.settings.isKinematic) {
        record.velocityBeforeStep = Vec3{0.0f};
        return;
    }
    const bool pushed = record.queuedVelocity != Vec3{0.0f} || record.queuedSpin != Vec3{0.0f};
    // An unpushed sleeper is left alone.
    if (!pushed && !rigid.isActive()) {
        record.velocityBeforeStep = Vec3{0.0f};
        return;
    }
    Vec3 velocity = fromBt(rigid.getLinearVelocity()) + record.queuedVelocity;
    Vec3 spin = fromBt(rigid.getAngularVelocity()) + record.queuedSpin;
    record.queuedVelocity = Vec3{0.0f};
    record.queuedSpin = Vec3{0.0f};
    // Dividing can slow the body but never reverse it, however large the drag. With drag times
    // step equal to 3, a speed of 10 becomes 2.5, where subtracting that share would give -20.
    velocity /= 1.0f + record.settings.drag * kPhysicsStep;
    spin /= 1.0f + record.settings.angularDrag * kPhysicsStep;
    const float spinRate = glm::length(spin);
    // Shortens the spin and keeps its axis: 14 rad/s with a limit of 7 is halved. A spin of zero
    // never gets here, so there is no division by zero.
    if (spinRate > record.settings.maxAngularVelocity) {
        spin *= record.settings.maxAngularVelocity / spinRate;
    }
    // Finite parts can still overflow when added together.
    if (!finite(velocity) || !finite(spin)) {
        resetToRest(record, "a body's motion");
        velocity = spin = Vec3{0.0f};
    }
    rigid.setLinearVelocity(toBt(velocity));
    rigid.setAngularVelocity(toBt(spin));
    // Waking the body on every pass would restart its rest timer and keep it from falling asleep,
    // so only a real push does it.
    if (pushed) rigid.activate(true);
    // Kept because solving contacts changes the velocity. Gravity for this step is not in it yet,
    // as Bullet adds it while stepping.
    record.velocityBeforeStep = velocity;
}

// One pass over the bodies once the library has stepped: which are simulated, the
// triggers of those that moved follow them, and the world's numbers stay finite.
void PhysicsSimulation::Impl::afterStep() {
    if (bodySimulated.size() < bodies.size()) {
        bodySimulated.resize(bodies.size());
        bodyWoke.resize(bodies.size());
    }
    simulatedList.clear();
    wokeInStep = false;
    // Walks the slots in order, so the simulated list comes out in slot order every time.
    for (size_t slot = 0; slot < bodies.size(); ++slot) {
        BodyRecord& record = bodies[slot];
        const bool wasSimulated = bodySimulated[slot] != 0;
        bodySimulated[slot] = record.alive && record.rigid->isActive();
        // Asleep from now on, a body stays out of the velocity pass: it was at rest.
        if (wasSimulated && !bodySimulated[slot] && record.alive)
            record.velocityBeforeStep = Vec3{0.0f};
        // A new body counts as woken too.
        bodyWoke[slot] = bodySimulated[slot] && !wasSimulated;
        if (!bodySimulated[slot]) continue;
        wokeInStep = wokeInStep || bodyWoke[slot];
        simulatedList.push_back(bodyId(static_cast<uint32_t>(slot)));
        // The pose is repaired before the triggers are placed from it.
        keepPoseFinite(record);
        syncBodyTriggers(record);
    }
}

// A body whose pose or motion went bad is put back where it last was sound, at rest.
void PhysicsSimulation::Impl::keepPoseFinite(BodyRecord& record) {
    const btTransform& transform = record.rigid->getWorldTransform();
    // A NaN or infinity in any of the 18 numbers survives into its component of the sum, and
    // opposite infinities add up to NaN, so three tests cover them all.
    const btVector3 sum = transform.getOrigin() + transform.getBasis()[0] +
                          transform.getBasis()[1] + transform.getBasis()[2] +
                          record.rigid->getLinearVelocity() + record.rigid->getAngularVelocity();
    if (std::isfinite(sum.x()) && std::isfinite(sum.y()) && std::isfinite(sum.z())) {
        record.lastFinite = transform;
        return;
    }
    resetToRest(record, "a body's pose after the step");
    record.rigid->setWorldTransform(record.lastFinite);
    // Both transforms go back together so that the return is not read as motion.
    record.rigid->setInterpolationWorldTransform(record.lastFinite);
    world.updateSingleAabb(record.rigid.get());
}

}  // namespace engine
