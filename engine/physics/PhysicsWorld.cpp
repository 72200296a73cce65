/*
 * Ties physics components to the simulation in both directions: components join through attach and
 * leave through detach, and poses, contacts and ray hits come back as objects and components. A
 * transform change is only noted by the listener; the next physicsStep takes it over, steps,
 * writes body poses back and then runs the contact hooks. Each followed body and collider keeps
 * the transform version last seen, which tells a move by game code from a write-back. Simulation
 * ids lead back to components through tables indexed by slot, with the full id compared because a
 * slot can be used again. Colliders without a body are level geometry, and their moves may wait
 * while no moving body is near.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace engine {

namespace {

// A level part within this distance of a moving body, or as far as the body goes in
// kLookAhead, follows its object's every move. Past it, the part's moves wait: the
// margin holds the travel of the longest moving part (8 m) many times over.
constexpr float kNearDistance = 40.0f;  // metres
// Added to kNearDistance in proportion to speed: a body at 30 m/s reaches 40 + 30 * 1 = 70 m.
constexpr float kLookAhead = 1.0f;      // seconds
// A held-back part is judged by where it was last taken over, and where its object
// is now is read again this often, so that a part that travels far on its own is
// still met where it is: within these steps it moves less than the margin.
constexpr uint64_t kRecheckSteps = 25;

// Index in the high 32 bits, generation in the low 32: index 3 with generation 7 gives
// 0x0000000300000007. The cast comes before the shift so that the index has 64 bits to move in.
uint64_t packHandle(HandleTable::Handle handle) {
    return (uint64_t(handle.index) << 32) | handle.generation;
}

Pose worldPose(const Transform& t) { return {t.worldPosition(), t.worldRotation()}; }

// All seven numbers must be finite, since a single NaN or infinity is enough to spoil a pose.
// follow(Rigidbody&) asks this before it hands a pose to the simulation.
bool finitePose(const Pose& pose) {
    const Quat& q = pose.rotation;
    return std::isfinite(pose.position.x) && std::isfinite(pose.position.y) &&
           std::isfinite(pose.position.z) && std::isfinite(q.x) && std::isfinite(q.y) &&
           std::isfinite(q.z) && std::isfinite(q.w);
}

// `pose` seen from `frame`.
Pose relativeTo(const Pose& frame, const Pose& pose) {
    // The offset is turned into the frame's axes after the subtraction, so the result stays fixed
    // while both move together. With an unrotated frame at (10, 0, 0), a pose at (12, 0, 0)
    // becomes (2, 0, 0). Normalizing keeps rounding from stretching the rotation.
    const Quat inverse = glm::inverse(frame.rotation);
    return {inverse * (pose.position - frame.position), glm::normalize(inverse * pose.rotation)};
}

// The shape in metres: the object's scale multiplied in.
ColliderShape scaledShape(ColliderShape shape, const Vec3& objectScale) {
    // Sizes take the absolute scale, since a length can't be negative, while the centre takes the
    // signed one so that a mirrored object mirrors its offset. With x scale -2, a centre at 0.5
    // goes to -1 and a size of 1 to 2.
    const Vec3 scale = glm::abs(objectScale);
    shape.center *= objectScale;
    shape.size *= scale;
    switch (shape.kind) {
        case ShapeKind::Box:
            break;
        case ShapeKind::Sphere:
            // A sphere can't be stretched, so the largest axis decides: radius 0.5 under scale (1,
            // 2, 3) becomes 1.5.
            shape.radius *= std::max({scale.x, scale.y, scale.z});
            break;
        case ShapeKind::Capsule: {
            // The clamp keeps the axis a valid index into scale, and the modulo picks the two axes
            // across it. Direction 1 under scale (2, 3, 4) multiplies the height by 3 and the
            // radius by max(4, 2) = 4.
            const int axis = std::clamp(shape.direction, 0, 2);
            shape.height *= scale[axis];
            shape.radius *= std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
            break;
        }
        case ShapeKind::Mesh:
            // The mesh is held by a shared pointer, so a scaled object gets its own copy of the
            // vertices and the other holders keep theirs unchanged. At scale 1 the mesh is shared
            // as it is.
            if (shape.mesh && objectScale != Vec3{1.0f}) {
                auto scaled = std::make_shared<TriangleMesh>(*shape.mesh);
                for (Vec3& v : scaled->vertices) v *= objectScale;
                shape.mesh = std::move(scaled);
            }
            break;
    }
    return shape;
}

bool hasBehaviour(const SceneObject& object) {
    for (const auto& part : object.components()) {
        if (part->asBehaviour() != nullptr) return true;
    }
    return false;
}

// Walks the parents itself and asks each object in turn, so one inactive object anywhere on the
// way to the root gives false.
bool activeUpToRoot(const SceneObject& object) {
    for (const Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
        if (!t->object().activeInHierarchy()) return false;
    }
    return true;
}

}  // namespace

// The walk ends at the first Rigidbody found, even one without a valid id, so a part doesn't slip
// past it to a body higher up. Such a part stays without a body until attach(Rigidbody&) runs
// reattachBelow.
Rigidbody* PhysicsWorld::owningBody(const SceneObject& object) {
    for (const Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
        if (Rigidbody* body = t->object().component<Rigidbody>())
            return body->id.valid() ? body : nullptr;
    }
    return nullptr;
}

// The lists get room for 64 moves up front. Objects already active are attached in two passes over
// the world, because owningBody accepts a body only once it has a simulation id.
PhysicsWorld::PhysicsWorld(World& world) : owner(world) {
    movedObjects.reserve(64);
    movesInHand.reserve(64);
    owner.addSystem(*this);
    owner.services().physics = this;
    // Whatever is already in the world joins: bodies first, so colliders find them.
    for (SceneObject* object : owner.objects()) {
        if (!object->activeInHierarchy()) continue;
        if (Rigidbody* body = object->component<Rigidbody>()) attach(*body);
    }
    for (SceneObject* object : owner.objects()) {
        if (!object->activeInHierarchy()) continue;
        for (Collider* collider : object->allComponents<Collider>()) attach(*collider);
        for (WheelCollider* wheel : object->allComponents<WheelCollider>()) attach(*wheel);
    }
}

void PhysicsWorld::sceneLoaded(const std::string&, int) {
    // Objects kept across scenes may still hold bodies; then the simulation goes on.
    if (colliders.empty() && bodies.empty() && wheels.empty()) sim.startOverIfEmpty();
    // Room for every body of the scene, those not shown yet included, so that a hazard
    // coming alive in play grows no list of bodies.
    const size_t sceneBodies = owner.findComponents<Rigidbody>(true).size();
    sim.reserveBodies(sceneBodies);
    bodies.reserve(sceneBodies);
    bodyBySlot.reserve(sceneBodies);
    reaches.reserve(sceneBodies);
}

// Components can outlive this object, so their pointers back to it and their ids are cleared. The
// lists are walked directly, since detach would erase from the list under the loop. A listener is
// removed only if it is still this one.
PhysicsWorld::~PhysicsWorld() {
    for (Collider* collider : colliders) {
        if (collider->transform().listener() == this) collider->transform().setListener(nullptr);
        collider->physics = nullptr;
        collider->id = {};
        collider->body = nullptr;
    }
    for (Rigidbody* body : bodies) {
        if (body->transform().listener() == this) body->transform().setListener(nullptr);
        body->physics = nullptr;
        body->id = {};
    }
    for (WheelCollider* wheel : wheels) {
        wheel->physics = nullptr;
        wheel->id = {};
        wheel->body = nullptr;
    }
    owner.removeSystem(*this);
    if (owner.services().physics == this) owner.services().physics = nullptr;
}

// ---- Components joining and leaving ---------------------------------------------

void PhysicsWorld::attach(Collider& collider) {
    // Joining twice does nothing, so a collider appears in the list once.
    if (collider.physics == this) return;
    collider.physics = this;
    colliders.push_back(&collider);
    const Transform& t = collider.transform();
    ColliderSettings settings;
    // The scale is multiplied into the shape here, when the collider joins. Later moves go through
    // follow(Collider&), which passes on a pose only.
    settings.shape = scaledShape(collider.designShape(), t.lossyScale());
    const std::vector<std::string> problems = shapeProblems(settings.shape);
    for (const std::string& problem : problems) {
        spdlog::warn("physics: collider on '{}': {}; raised to {}", collider.object().path(),
                     problem, kMinPhysicalSize);
    }
    if (!problems.empty() && settings.shape.kind != ShapeKind::Mesh)
        settings.shape = clampedShape(settings.shape);
    settings.isTrigger = collider.isTrigger();
    settings.enabled = collider.enabled();
    settings.userData = packHandle(collider.handle());
    Rigidbody* body = owningBody(collider.object());
    if (body != nullptr) {
        // A collider of a body is placed relative to that body and moves with it, so its own
        // transform isn't watched. The branch below uses the world pose and starts listening.
        settings.pose = relativeTo(worldPose(body->transform()), worldPose(t));
        collider.id = sim.createCollider(body->id, settings);
    } else {
        settings.pose = worldPose(t);
        collider.id = sim.createCollider({}, settings);
        watch(collider.object());
    }
    // The body is recorded only if the simulation accepted the collider. From here on, a null body
    // together with a valid id marks level geometry, the test that followParts and
    // unwatchUnlessUsed also use.
    collider.body = collider.id.valid() ? body : nullptr;
    collider.seenVersion = t.worldVersion();
    if (collider.body == nullptr && collider.id.valid()) addFollowed(collider);
    if (collider.id.valid()) {
        // The table grows to fit the slot and leaves gaps null: slot 5 in a table of 3 makes it 6
        // long, with 3 and 4 empty.
        if (colliderBySlot.size() <= collider.id.index)
            colliderBySlot.resize(collider.id.index + 1, nullptr);
        colliderBySlot[collider.id.index] = &collider;
    }
}

void PhysicsWorld::detach(Collider& collider) {
    if (collider.physics != this) return;
    // The slot is cleared only while it still points here, so a collider that has since taken the
    // same slot keeps its entry.
    if (collider.id.valid() && colliderBySlot[collider.id.index] == &collider)
        colliderBySlot[collider.id.index] = nullptr;
    removeFollowed(collider);
    sim.destroyCollider(collider.id);
    collider.id = {};
    collider.body = nullptr;
    collider.physics = nullptr;
    std::erase(colliders, &collider);
    // Another level collider or a body on the same object keeps the listener in place.
    unwatchUnlessUsed(collider.object());
}

void PhysicsWorld::attach(Rigidbody& body) {
    if (body.physics == this) return;
    body.physics = this;
    bodies.push_back(&body);
    BodySettings settings = body.settings;
    settings.pose = worldPose(body.transform());
    // Written as a negated test so that NaN fails it too, along with infinity, zero and negative
    // masses. The raised value goes into the local copy; the component's own settings keep what
    // they had.
    if (!(std::isfinite(settings.mass) && settings.mass > 0.0f)) {
        spdlog::warn("physics: Rigidbody on '{}': mass {} is not positive; raised to {}",
                     body.object().path(), settings.mass, kMinPhysicalSize);
        settings.mass = kMinPhysicalSize;
    }
    body.id = sim.createBody(settings);
    if (bodyBySlot.size() <= body.id.index) bodyBySlot.resize(body.id.index + 1, nullptr);
    bodyBySlot[body.id.index] = &body;
    Followed& record = followed[&body.object()];
    // The first body to register on an object keeps the record; a second one doesn't replace it.
    if (record.body == nullptr) record.body = &body;
    record.told = settings.pose.position;
    watch(body.object());
    sim.setVelocity(body.id, body.startVelocity);
    sim.setAngularVelocity(body.id, body.startSpin);
    // Marks the starting pose as seen, so the next step doesn't take it for a move by game code.
    body.seenVersion = body.transform().worldVersion();
    // Colliders and wheels below may have joined earlier without a body. They join again now that
    // body.id is set, which owningBody requires.
    reattachBelow(body.object());
}

void PhysicsWorld::detach(Rigidbody& body) {
    if (body.physics != this) return;
    // Its colliders and wheels go with it in the simulation; the components below
    // that are still active come back as level geometry or join a body above.
    if (body.id.valid() && bodyBySlot[body.id.index] == &body) bodyBySlot[body.id.index] = nullptr;
    // The record stays while level colliders on the object still need it and is erased once both
    // parts are gone.
    if (auto found = followed.find(&body.object()); found != followed.end()) {
        if (found->second.body == &body) found->second.body = nullptr;
        if (found->second.body == nullptr && found->second.levelColliders.empty())
            followed.erase(found);
    }
    sim.destroyBody(body.id);
    // Cleared before reattachBelow, so that owningBody no longer gives this body to the parts
    // below it.
    body.id = {};
    body.physics = nullptr;
    // Must come before unwatchUnlessUsed, which searches this list and would otherwise find the
    // leaving body and keep listening.
    std::erase(bodies, &body);
    unwatchUnlessUsed(body.object());
    reattachBelow(body.object());
}

void PhysicsWorld::attach(WheelCollider& wheel) {
    if (wheel.physics == this) return;
    wheel.physics = this;
    wheels.push_back(&wheel);
    Rigidbody* body = owningBody(wheel.object());
    wheel.body = body;
    // A wheel without a body stays in the list with no simulation wheel behind it. That is how
    // reattachBelow finds it when a body appears above.
    if (body == nullptr) return;
    for (const std::string& problem : wheelProblems(wheel.model.settings)) {
        spdlog::warn("physics: WheelCollider on '{}': {}; raised to the smallest allowed value",
                     wheel.object().path(), problem);
    }
    const Transform& t = wheel.transform();
    // The mount offset is given in the wheel object's space. It goes to world space first and then
    // into the body's frame, so any objects between the wheel and the body are accounted for.
    const Pose mount{t.transformPoint(wheel.mountOffset), t.worldRotation()};
    wheel.id = sim.createWheel(body->id, clampedWheel(wheel.model.settings),
                               relativeTo(worldPose(body->transform()), mount));
    Wheel& live = sim.wheel(wheel.id);
    // createWheel receives only the settings and the mount, so torques already set on the
    // component are carried over separately.
    live.motorTorque = wheel.model.motorTorque;
    live.brakeTorque = wheel.model.brakeTorque;
}

void PhysicsWorld::detach(WheelCollider& wheel) {
    if (wheel.physics != this) return;
    sim.destroyWheel(wheel.id);
    wheel.id = {};
    wheel.body = nullptr;
    wheel.physics = nullptr;
    std::erase(wheels, &wheel);
}

void PhysicsWorld::addFollowed(Collider& collider) {
    // Rebuilt in the object's component order, from the components themselves (all
    // alive while one joins), so that moves are taken over in the order they were
    // before.
    Followed& record = followed[&collider.object()];
    // Goes through the object's components and picks the newcomer and those already listed: with A
    // and C listed, B joining between them gives A, B, C. Each pointer is compared with the list,
    // so a collider that belongs to a body stays out.
    std::vector<Collider*> ordered;
    for (const auto& part : collider.object().components()) {
        auto* other = dynamic_cast<Collider*>(part.get());
        if (other == nullptr) continue;
        const bool listed = std::find(record.levelColliders.begin(), record.levelColliders.end(),
                                      other) != record.levelColliders.end();
        if (other == &collider || listed) ordered.push_back(other);
    }
    record.levelColliders = std::move(ordered);
    record.told = collider.transform().worldPosition();
}

// With neither body nor level colliders left, the record goes, and moves of the object still
// waiting in a list are skipped when their look-up fails.
void PhysicsWorld::removeFollowed(Collider& collider) {
    auto found = followed.find(&collider.object());
    if (found == followed.end()) return;
    std::erase(found->second.levelColliders, &collider);
    if (found->second.body == nullptr && found->second.levelColliders.empty())
        followed.erase(found);
}

void PhysicsWorld::reattachBelow(SceneObject& root) {
    const Transform& top = root.transform();
    // The root's own parts count as below it. Parts under an inactive object are left out, since
    // attaching them again would put them into the simulation while their object is off.
    auto below = [&top](const Component& part) {
        const Transform& t = part.transform();
        return (&t == &top || t.isChildOf(top)) && activeUpToRoot(part.object());
    };
    // Gathered into a separate list first, because detach and attach both change colliders while
    // they run. The wheels are handled the same way.
    std::vector<Collider*> movingColliders;
    for (Collider* collider : colliders) {
        if (below(*collider)) movingColliders.push_back(collider);
    }
    for (Collider* collider : movingColliders) {
        detach(*collider);
        attach(*collider);
    }
    std::vector<WheelCollider*> movingWheels;
    for (WheelCollider* wheel : wheels) {
        if (below(*wheel)) movingWheels.push_back(wheel);
    }
    for (WheelCollider* wheel : movingWheels) {
        detach(*wheel);
        attach(*wheel);
    }
}

// Only notes the object; nothing reaches the simulation until the next step. An object noted twice
// costs little, as the second visit finds its version already seen.
void PhysicsWorld::worldPoseChanged(Transform& moved) {
    movedObjects.emplace_back(&moved.object());
}

void PhysicsWorld::watch(SceneObject& object) { object.transform().setListener(this); }

void PhysicsWorld::unwatchUnlessUsed(SceneObject& object) {
    Transform& t = object.transform();
    // A listener that someone else has set on the transform is left alone.
    if (t.listener() != this) return;
    const bool body = std::any_of(bodies.begin(), bodies.end(), [&object](const Rigidbody* b) {
        return &b->object() == &object;
    });
    // Colliders that belong to a body don't count, since they follow the body and not their own
    // transform.
    const bool levelCollider =
        std::any_of(colliders.begin(), colliders.end(), [&object](const Collider* c) {
            return &c->object() == &object && c->body == nullptr && c->id.valid();
        });
    if (!body && !levelCollider) t.setListener(nullptr);
}

// Null for a slot out of range, an empty slot, or one that now holds a collider with a different
// id. An id kept from before a collider left therefore doesn't lead to its successor.
Collider* PhysicsWorld::colliderOf(ColliderId id) const {
    if (id.index >= colliderBySlot.size()) return nullptr;
    Collider* collider = colliderBySlot[id.index];
    return collider != nullptr && collider->id == id ? collider : nullptr;
}

// ---- The step ---------------------------------------------------------------------

void PhysicsWorld::physicsStep(float /*delta*/) {
    // The order matters: moves by game code go in before the step so that it works with them, and
    // poses are written back before the contact hooks so that those see objects where the step
    // left them.
    moveLevelGeometry();
    sim.step();
    writeBackBodies();
    deliverContacts();
}

// Game code moves objects through their transforms: lifts, containers, a car put
// back at a checkpoint. The simulation follows before it steps. Only the objects
// whose transforms told us of a change are looked at.
void PhysicsWorld::moveLevelGeometry() {
    // Must run first, since both the held-back parts and the new moves are measured against these
    // reaches.
    gatherReaches();
    takeUpHeldBackNearBodies();
    // The swap leaves an empty list for changes that arrive while this one is worked through, such
    // as a body put back by follow. They wait for the next step, and the loop's own list doesn't
    // grow under it.
    movesInHand.swap(movedObjects);
    for (const Ref<SceneObject>& ref : movesInHand) {
        SceneObject* object = ref.get();
        if (object == nullptr) continue;
        auto found = followed.find(object);
        if (found == followed.end()) continue;
        Followed& record = found->second;
        if (record.heldBack) continue;
        // Measured from where the part was last taken over, not from its new place. With one body
        // at 20 m/s the reach is 60 m: a part 80 m away is held back, one 55 m away is followed.
        if (mayHoldBack(record) && !withinReach(record.told)) {
            record.heldBack = true;
            heldBack.emplace_back(object);
            continue;
        }
        followParts(*object, record);
    }
    movesInHand.clear();
}

// Only level colliders: a body's pose is written back to its object after each step,
// so a body whose moves waited would put its object back where it was.
bool PhysicsWorld::mayHoldBack(const Followed& record) const { return record.body == nullptr; }

void PhysicsWorld::followParts(SceneObject& object, Followed& record) {
    // A record's body is followed before its level colliders, and told is refreshed last, so the
    // next distance check starts from the place just taken over.
    if (Rigidbody* body = record.body; body && body->physics == this) follow(*body);
    for (Collider* collider : record.levelColliders) {
        if (collider->physics == this && !collider->body && collider->id.valid()) follow(*collider);
    }
    record.told = object.transform().worldPosition();
}

void PhysicsWorld::gatherReaches() {
    reaches.clear();
    for (const BodyId id : sim.simulatedBodies()) {
        // Kinematic bodies give no reach. If no other body is being simulated, the list stays
        // empty and moves of level parts wait, wherever they are.
        if (sim.isKinematic(id)) continue;
        const float speed = glm::length(sim.velocity(id));
        reaches.push_back({sim.pose(id).position, kNearDistance + speed * kLookAhead});
    }
}

bool PhysicsWorld::withinReach(const Vec3& point) const {
    return std::any_of(reaches.begin(), reaches.end(), [&point](const Reach& reach) {
        // Compares squares, which saves a square root per body, and counts the edge as inside: an
        // offset of (30, 0, 40) gives 2500, just within a radius of 50.
        const Vec3 offset = point - reach.position;
        return glm::dot(offset, offset) <= reach.radius * reach.radius;
    });
}

// A held-back part that a body comes near is put where its object is now, at once.
void PhysicsWorld::takeUpHeldBackNearBodies() {
    // The counter goes up on every step, so a recheck falls on steps 25, 50 and so on, every half
    // second at 0.02 s a step.
    const bool recheck = ++steps % kRecheckSteps == 0;
    // Entries that go on waiting are packed to the front in their order: if the second and fourth
    // of five drop out, the rest land in places 0, 1 and 2. As kept never passes i, no unread
    // entry is overwritten.
    size_t kept = 0;
    for (size_t i = 0; i < heldBack.size(); ++i) {
        SceneObject* object = heldBack[i].get();
        auto found = object ? followed.find(object) : followed.end();
        if (found == followed.end()) continue;
        Followed& record = found->second;
        // The object's record is no longer waiting, so this entry is left over and drops out.
        if (!record.heldBack) continue;
        if (recheck) record.told = object->transform().worldPosition();
        if (!withinReach(record.told)) {
            heldBack[kept++] = heldBack[i];
            continue;
        }
        record.heldBack = false;
        // Several moves made while waiting come down to one, because follow reads only the current
        // pose.
        followParts(*object, record);
    }
    heldBack.resize(kept);
}

void PhysicsWorld::follow(Rigidbody& body) {
    Transform& t = body.transform();
    const uint64_t version = t.worldVersion();
    if (version == body.seenVersion) return;  // our own write-back, or moved and put back
    const Pose pose = worldPose(t);
    if (!finitePose(pose)) {
        // Bad numbers from game code: the body stays where it was, and so does its object.
        spdlog::error("physics: object '{}' was moved to a pose that is not finite; it is put back",
                      body.object().name());
        const Pose kept = sim.pose(body.id);
        t.setWorldPositionAndRotation(kept.position, kept.rotation);
        // Read after the transform is set, as setting it may change the version; the repair then
        // doesn't count as a new move.
        body.seenVersion = t.worldVersion();
        return;
    }
    body.seenVersion = version;
    if (body.isKinematic()) {
        sim.movePosition(body.id, pose.position);
        sim.moveRotation(body.id, pose.rotation);
    } else {
        sim.setPose(body.id, pose);
    }
}

void PhysicsWorld::follow(Collider& collider) {
    const Transform& t = collider.transform();
    const uint64_t version = t.worldVersion();
    if (version == collider.seenVersion) return;
    // Every collider keeps its own version, so several on one object each take the same move over
    // once.
    collider.seenVersion = version;
    sim.setColliderPose(collider.id, worldPose(t));
}

// Only bodies simulated after the step can have moved; game code's own moves of the
// others were taken over before the step.
void PhysicsWorld::writeBackBodies() {
    for (const BodyId id : sim.simulatedBodies()) {
        Rigidbody* body = id.index < bodyBySlot.size() ? bodyBySlot[id.index] : nullptr;
        // The full id is compared, since the slot may by now belong to another body.
        if (body == nullptr || body->id != id) continue;
        Transform& t = body->transform();
        const Pose pose = sim.pose(body->id);
        t.setWorldPositionAndRotation(pose.position, pose.rotation);
        // Records the version that results from the write itself. Otherwise the next step would
        // see this pose as a move by game code and feed it back into the simulation.
        body->seenVersion = t.worldVersion();
    }
}

void PhysicsWorld::deliverContacts() {
    const std::span<const ContactEvent> events = sim.contactEvents();
    // Each event is told twice, first to a's side and then to b's, before the next event starts.
    for (size_t i = 0; i < events.size(); ++i) {
        deliver(events[i], true);
        deliver(events[i], false);
    }
}

void PhysicsWorld::deliver(const ContactEvent& event, bool toA) {
    const ColliderId selfId = toA ? event.a : event.b;
    const ColliderId otherId = toA ? event.b : event.a;
    // Both must still take part: an earlier callback may have disabled or destroyed either.
    auto takingPart = [this, selfId, otherId]() {
        const Collider* self = colliderOf(selfId);
        const Collider* other = colliderOf(otherId);
        return self != nullptr && other != nullptr && self->enabled() && other->enabled();
    };
    Collider* self = colliderOf(selfId);
    Collider* other = colliderOf(otherId);
    if (self == nullptr || other == nullptr || !self->enabled() || !other->enabled()) return;
    SceneObject* receivers[2] = {&self->object(), nullptr};
    // A collider on a child object also reports to the object that carries the body. When both are
    // the same object the second place stays null, so its behaviours aren't called twice.
    if (Rigidbody* body = self->attachedRigidbody(); body && &body->object() != &self->object()) {
        receivers[1] = &body->object();
    }
    // Most contacts touch level geometry, whose objects have no behaviours to tell.
    if (!hasBehaviour(*receivers[0]) && (receivers[1] == nullptr || !hasBehaviour(*receivers[1])))
        return;
    const Ref<Collider> otherRef = other;

    Collision hit;
    const bool trigger =
        event.kind == ContactKind::TriggerEnter || event.kind == ContactKind::TriggerExit;
    if (!trigger) {
        // Normals and relative velocity are passed on unchanged to a's side and negated for b's: a
        // normal of (0, 1, 0) reaches b as (0, -1, 0).
        const float towardsSelf = toA ? 1.0f : -1.0f;
        hit.contactCount = event.pointCount;
        for (int p = 0; p < event.pointCount; ++p) {
            hit.points[size_t(p)] = event.points[size_t(p)];
            hit.points[size_t(p)].normal *= towardsSelf;
        }
        hit.relativeVelocity = event.relativeVelocity * towardsSelf;
        hit.collider = other;
        hit.object = &other->object();
        hit.rigidbody = other->attachedRigidbody();
    }

    const Ref<SceneObject> targets[2] = {receivers[0], receivers[1]};
    for (const Ref<SceneObject>& targetRef : targets) {
        // Index loops over fresh look-ups: a callback may add, remove or destroy anything.
        for (size_t i = 0; SceneObject* target = targetRef.get(); ++i) {
            // The size is read anew because a hook may have removed components. Once either
            // collider stops taking part, the break here ends the second target's loop as well.
            if (i >= target->components().size() || !target->activeInHierarchy() || !takingPart())
                break;
            Behaviour* behaviour = target->components()[i]->asBehaviour();
            if (behaviour == nullptr) continue;
            switch (event.kind) {
                case ContactKind::TriggerEnter:
                    behaviour->onTriggerEnter(*otherRef.get());
                    break;
                case ContactKind::TriggerExit:
                    behaviour->onTriggerExit(*otherRef.get());
                    break;
                case ContactKind::CollisionEnter:
                    behaviour->onCollisionEnter(hit);
                    break;
                case ContactKind::CollisionStay:
                    behaviour->onCollisionStay(hit);
                    break;
                case ContactKind::CollisionExit:
                    behaviour->onCollisionExit(hit);
                    break;
            }
        }
    }
}

// ---- Ray casts ----------------------------------------------------------------------

std::optional<RaycastHit> PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction,
                                                float maxDistance) const {
    const std::optional<RayHit> found = sim.raycast(origin, direction, maxDistance);
    if (!found) return std::nullopt;
    RaycastHit hit;
    // The simulation answers with an id. If no attached collider holds that id any more, the ray
    // counts as a miss, so a returned hit has a non-null collider.
    hit.collider = colliderOf(found->collider);
    if (hit.collider == nullptr) return std::nullopt;
    hit.rigidbody = hit.collider->attachedRigidbody();
    hit.point = found->point;
    hit.normal = found->normal;
    hit.distance = found->distance;
    return hit;
}

std::optional<RaycastHit> Physics::raycast(const World& world, const Vec3& origin,
                                           const Vec3& direction, float maxDistance) {
    const PhysicsWorld* physics = world.services().physics;
    return physics ? physics->raycast(origin, direction, maxDistance) : std::nullopt;
}

}  // namespace engine
