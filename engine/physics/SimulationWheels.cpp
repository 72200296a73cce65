// Wheels of a physics world: each step a wheel casts its ray, works out its
// suspension and tyre forces and pushes its body (and a movable ground, back).

#include <algorithm>
#include <limits>

#include <spdlog/spdlog.h>

#include "engine/physics/PhysicsSimulation.h"
#include "engine/physics/SimulationImpl.h"

namespace engine {

// Keeps the wheels in reusable slots and turns their ground contact into pushes on bodies.
// Creating or destroying a wheel also updates its body's wheel count and mass properties, which
// the step relies on. Each step updateWheels goes through the live slots, casts a ray down from
// each mount, gives the wheel's model a frame and the ground found, and hands the returned force
// to pushAt, which queues velocity changes. Here an unknown body yields an empty id, and settings
// out of range are reported and then clamped.
WheelId PhysicsSimulation::createWheel(BodyId bodyId, const WheelSettings& settings,
                                       const Pose& mount) {
    BodyRecord* owner = impl->body(bodyId);
    if (owner == nullptr) return {};
    uint32_t slot = kNoSlot;
    if (!impl->freeWheels.empty()) {
        slot = impl->freeWheels.back();
        impl->freeWheels.pop_back();
    } else {
        impl->wheels.emplace_back();
        slot = static_cast<uint32_t>(impl->wheels.size() - 1);
    }
    WheelRecord& record = impl->wheels[slot];
    record.alive = true;
    record.body = bodyId.index;
    record.mount = unitPose(mount);
    record.model.settings = settings;
    for (const std::string& problem : wheelProblems(settings)) {
        spdlog::warn("physics: wheel {}; it is raised to the smallest allowed value", problem);
    }
    record.model.settings = clampedWheel(settings);
    owner->wheelCount += 1;
    impl->updateMassProperties(*owner);
    return {slot, record.generation};
}

void PhysicsSimulation::destroyWheel(WheelId id) {
    WheelRecord* record = impl->wheel(id);
    if (record == nullptr) return;
    BodyRecord& owner = impl->bodies[record->body];
    owner.wheelCount -= 1;
    impl->updateMassProperties(owner);
    // Read before the record is reset, which would lose it. The raised number makes the slot's
    // next id differ from the old one; on wrapping from 4294967295 to 0 it becomes 1.
    const uint32_t generation = record->generation + 1;
    impl->wheels[id.index] = WheelRecord{};
    impl->wheels[id.index].generation = generation == 0 ? 1 : generation;
    impl->freeWheels.push_back(id.index);
}

// An unknown id gets the one spare wheel, shared by all such calls; updateWheels does not step it,
// so writes to it move nothing.
Wheel& PhysicsSimulation::wheel(WheelId id) {
    WheelRecord* record = impl->wheel(id);
    return record ? record->model : impl->spareWheel;
}

const Wheel& PhysicsSimulation::wheel(WheelId id) const {
    const WheelRecord* record = impl->wheel(id);
    return record ? record->model : impl->spareWheel;
}

void PhysicsSimulation::setWheelMount(WheelId id, const Pose& mount) {
    if (WheelRecord* record = impl->wheel(id)) record->mount = unitPose(mount);
}

Pose PhysicsSimulation::wheelPose(WheelId id) const {
    const WheelRecord* record = impl->wheel(id);
    if (record == nullptr) return {};
    const Pose body = impl->objectPose(impl->bodies[record->body]);
    const Quat mountRotation = body.rotation * record->mount.rotation;
    const Vec3 mountPoint = body.position + body.rotation * record->mount.position;
    const Vec3 up = mountRotation * Vec3{0.0f, 1.0f, 0.0f};
    const Quat spin = glm::angleAxis(record->model.spinAngle(), Vec3{1.0f, 0.0f, 0.0f});
    // The spin applies first, about the wheel's own x axis, and the mount's rotation after it.
    // Swapped, a turned wheel would roll about the world's x axis.
    return {mountPoint - up * record->model.travel(), mountRotation * spin};
}

namespace {

// Where a wheel's ray starts, on its mount, and which way is up from it.
Vec3 rayOrigin(const Pose& body, const WheelRecord& record) {
    return body.position + body.rotation * record.mount.position;
}

Vec3 mountUp(const Quat& mountRotation) { return mountRotation * Vec3{0.0f, 1.0f, 0.0f}; }

}  // namespace

// Boxes the rays of the run of live wheels that starts at `first` and shares its body. `first`
// must be alive, or the box could stay inside out, as it starts.
void PhysicsSimulation::Impl::gatherWheelRayCandidates(size_t first, const Pose& body) {
    // A little more than the rays reach, so that no rounding leaves a ray's end outside.
    constexpr float kPad = 0.01f;
    Vec3 low{std::numeric_limits<float>::max()};
    Vec3 high{std::numeric_limits<float>::lowest()};
    for (size_t i = first; i < wheels.size(); ++i) {
        const WheelRecord& record = wheels[i];
        if (!record.alive) continue;
        // Has to match how updateWheels notices a new body. With slots A, dead, A, B, A the first
        // box covers both leading A wheels, and the last A gets a box of its own.
        if (record.body != wheels[first].body) break;
        const Vec3 origin = rayOrigin(body, record);
        const Vec3 end =
            origin - mountUp(body.rotation * record.mount.rotation) * record.model.rayLength();
        low = glm::min(low, glm::min(origin, end));
        high = glm::max(high, glm::max(origin, end));
    }
    gatherCandidates(low - Vec3{kPad}, high + Vec3{kPad}, wheelRayCandidates);
}

void PhysicsSimulation::Impl::updateWheels() {
    // A car's wheels follow each other; its pose is worked out once for all of them, and
    // what their rays may meet is gathered in one walk of the broadphase.
    uint32_t posedBody = kNoSlot;
    Pose body;
    for (size_t index = 0; index < wheels.size(); ++index) {
        WheelRecord& record = wheels[index];
        if (!record.alive) continue;
        BodyRecord& owner = bodies[record.body];
        const btRigidBody& rigid = *owner.rigid;
        if (record.body != posedBody) {
            body = objectPose(owner);
            posedBody = record.body;
            gatherWheelRayCandidates(index, body);
        }
        const Quat mountRotation = body.rotation * record.mount.rotation;
        const Vec3 right = mountRotation * Vec3{1.0f, 0.0f, 0.0f};

        WheelFrame frame;
        frame.origin = rayOrigin(body, record);
        frame.up = mountUp(mountRotation);
        frame.forward = mountRotation * Vec3{0.0f, 0.0f, 1.0f};
        // Each wheel carries an equal part: 1200 kg on four wheels gives 300 kg each. The count is
        // at least 1 here, since createWheel counted this wheel.
        const float share = owner.settings.isKinematic ? 0.0f : 1.0f / float(owner.wheelCount);
        frame.supportedMass = owner.settings.mass * share;
        frame.gravity = owner.settings.useGravity ? glm::length(fromBt(world.getGravity())) : 0.0f;

        WheelGround ground;
        const std::optional<RayHit> hit = castRay(frame.origin, -frame.up, record.model.rayLength(),
                                                  owner.rigid.get(), &wheelRayCandidates);
        const BodyRecord* groundBody = nullptr;
        Vec3 hub = frame.origin - frame.up * record.model.settings.suspensionDistance;
        if (hit) {
            const WheelSettings& s = record.model.settings;
            // The same clamp as in Wheel::step, needed earlier because the hub's velocity is
            // measured here. With radius 0.35 and suspension 0.3, a hit at 0.6 puts the hub 0.25
            // below the mount, and a hit at 0.3 leaves it at the mount.
            hub = frame.origin -
                  frame.up * std::clamp(hit->distance - s.radius, 0.0f, s.suspensionDistance);
            ground.found = true;
            ground.distance = hit->distance;
            ground.point = hit->point;
            ground.normal = hit->normal;
            ground.collider = hit->collider;
            // The library wants the offset from the centre of mass in world axes, and adds the
            // part of the velocity that comes from the body's turning.
            btVector3 velocity =
                rigid.getVelocityInLocalPoint(toBt(hub) - rigid.getCenterOfMassPosition());
            // The ground may move: a lift, a container, another car.
            const btCollisionObject* groundObject =
                hit->body.valid()
                    ? static_cast<const btCollisionObject*>(bodies[hit->body.index].rigid.get())
                    : colliders[hit->collider.index].object.get();
            // Null for an object that is not a rigid body; the hub's velocity then stands as it
            // is. Otherwise it becomes relative to the ground: 12 m/s on a container moving at 10
            // the same way counts as 2.
            if (const btRigidBody* groundRigid = btRigidBody::upcast(groundObject)) {
                const btVector3 contact = toBt(hit->point);
                velocity -= groundRigid->getVelocityInLocalPoint(
                    contact - groundRigid->getCenterOfMassPosition());
            }
            // A kinematic ground still counts in the velocity above but is not pushed back.
            if (hit->body.valid() && !bodies[hit->body.index].settings.isKinematic) {
                groundBody = &bodies[hit->body.index];
            }
            ground.hubVelocity = fromBt(velocity);
        }
        if (!owner.settings.isKinematic) {
            // Right, up and forward, the order in which Wheel::step reads x, y and z to limit its
            // side, damping and drive forces. The share keeps a body's wheels from each stopping
            // its whole mass.
            frame.hubMass = Vec3{massAt(owner, hub, right), massAt(owner, hub, frame.up),
                                 massAt(owner, hub, frame.forward)} *
                            share;
        }

        const Vec3 force = record.model.step(frame, ground, kPhysicsStep);
        // Tested after the step, so that a kinematic body's wheels still spin and record their
        // contact.
        if (owner.settings.isKinematic || force == Vec3{0.0f}) continue;
        pushAt(owner, force, hub);
        if (groundBody != nullptr) pushAt(bodies[hit->body.index], -force, hit->point);
    }
}

// The mass felt when pushing at a point: off the centre of mass part of a push goes into turning,
// so it feels lighter. An inverse mass of 0.001 plus a turning term of 0.001 gives 500 kg, not
// 1000. `direction` must have unit length; a body that cannot be moved gives 0.
float PhysicsSimulation::Impl::massAt(const BodyRecord& record, const Vec3& worldPoint,
                                      const Vec3& direction) const {
    const btRigidBody& rigid = *record.rigid;
    const btVector3 arm = toBt(worldPoint) - rigid.getCenterOfMassPosition();
    const btVector3 turn = arm.cross(toBt(direction));
    const float resistance = rigid.getInvMass() + turn.dot(rigid.getInvInertiaTensorWorld() * turn);
    return resistance > 0.0f ? 1.0f / resistance : 0.0f;
}

void PhysicsSimulation::Impl::pushAt(BodyRecord& record, const Vec3& force,
                                     const Vec3& worldPoint) {
    touchBody(record);
    // Adds up over all wheels pushing this body in the step. The division needs a mass above zero;
    // updateWheels passes no kinematic body.
    record.queuedVelocity += force * (kPhysicsStep / record.settings.mass);
    const Vec3 arm = worldPoint - fromBt(record.rigid->getCenterOfMassPosition());
    // The turning force is arm cross force about the centre of mass, so a push straight through
    // the centre adds no spin.
    record.queuedSpin +=
        fromBt(record.rigid->getInvInertiaTensorWorld() * toBt(glm::cross(arm, force))) *
        kPhysicsStep;
}

}  // namespace engine
