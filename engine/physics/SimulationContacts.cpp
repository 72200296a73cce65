// Contacts of a step: the library's contact manifolds are read after the step,
// one event per touching collider pair, compared with the pairs of the step before, which
// gives enter, stay and exit.

#include <algorithm>

#include "engine/physics/PhysicsSimulation.h"
#include "engine/physics/SimulationImpl.h"

namespace engine {

namespace {

// A solid pair counts as touching within this gap, so that a body resting on the
// ground, whose contact distance hovers about zero, stays in one long contact.
// Triggers count only a real overlap. Metres.
constexpr float kTouchingGap = 0.01f;

uint64_t pairKey(uint32_t a, uint32_t b) { return (uint64_t(a) << 32) | b; }

// Whether an object can have changed its contacts in the last step. Triggers are
// checked every step; level geometry never sleeps in the library's sense, but never
// moves either.
bool movingAndAwake(const btCollisionObject& object) {
    if (!object.hasContactResponse()) return true;
    return !object.isStaticObject() && object.isActive();
}

}  // namespace

bool PhysicsSimulation::Impl::awake(uint32_t colliderSlot) const {
    const ContactRole& role = roles[colliderSlot];
    if (role.trigger || role.movedGeometry) return true;
    return role.body != kNoSlot && role.body < bodyAwake.size() && bodyAwake[role.body];
}

// Each contact manifold of the library belongs to one pair of colliders (a body's
// colliders each get their own manifolds), so a manifold gives one event at most.
// The events fill a buffer that keeps its size from step to step: rewriting the
// fields an event uses costs less than building a whole one.
void PhysicsSimulation::Impl::collectContacts(std::vector<ContactEvent>& events, size_t& eventCount) {
    eventCount = 0;
    auto nextEvent = [&events, &eventCount]() -> ContactEvent& {
        if (eventCount == events.size()) events.emplace_back();
        return events[eventCount++];
    };
    auto velocityOf = [this](uint32_t slot) {
        const ContactRole& role = roles[slot];
        if (role.body != kNoSlot) return bodies[role.body].velocityBeforeStep;
        if (!role.movedGeometry) return Vec3{0.0f};
        const btRigidBody* rigid = btRigidBody::upcast(colliders[slot].object.get());
        return rigid ? fromBt(rigid->getLinearVelocity()) : Vec3{0.0f};
    };

    const int manifoldCount = dispatcher.getNumManifolds();
    for (int m = 0; m < manifoldCount; ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        const int pointCount = manifold->getNumContacts();
        if (pointCount == 0) continue;
        // Bodies asleep on each other or on the level: the library leaves their contact
        // as it was, and so do we. It stays in touch with nothing to report until one of
        // them wakes, when its stays go on. (Triggers never sleep.)
        if (!movingAndAwake(*manifold->getBody0()) && !movingAndAwake(*manifold->getBody1())) continue;
        const btManifoldPoint& first = manifold->getContactPoint(0);
        uint32_t slot0 = colliderAt(manifold->getBody0(), first.m_index0);
        uint32_t slot1 = colliderAt(manifold->getBody1(), first.m_index1);
        if (slot0 == kNoSlot || slot1 == kNoSlot || slot0 == slot1) continue;
        const ContactRole& role0 = roles[slot0];
        const ContactRole& role1 = roles[slot1];
        if (!role0.enabled || !role1.enabled) continue;
        const bool trigger = role0.trigger || role1.trigger;
        if (trigger) {
            // Something must move for a trigger to notice it.
            if (role0.body == kNoSlot && role1.body == kNoSlot) continue;
        } else if ((!role0.dynamic && !role1.dynamic) || role0.body == role1.body) {
            continue;
        }
        const bool swapped = slot0 > slot1;
        if (swapped) std::swap(slot0, slot1);
        const uint64_t key = pairKey(slot0, slot1);
        const float gap = trigger ? 0.0f : kTouchingGap;
        bool touchingNow = false;
        for (int p = 0; p < pointCount && !touchingNow; ++p) {
            touchingNow = manifold->getContactPoint(p).getDistance() <= gap;
        }
        if (!touchingNow) continue;
        const TouchingPairs::Touch touch = touching.touch(key, trigger);
        if (touch == TouchingPairs::Touch::Again) continue;
        const bool touchedBefore = touch == TouchingPairs::Touch::Lasted;
        // Triggers report changes only; collisions report every step of contact.
        if (trigger && touchedBefore) continue;

        ContactEvent& event = nextEvent();
        event.a = {slot0, roles[slot0].generation};
        event.b = {slot1, roles[slot1].generation};
        event.relativeVelocity = Vec3{0.0f};
        event.pointCount = 0;
        if (trigger) {
            event.kind = ContactKind::TriggerEnter;
            continue;
        }
        event.kind = touchedBefore ? ContactKind::CollisionStay : ContactKind::CollisionEnter;
        event.relativeVelocity = velocityOf(slot1) - velocityOf(slot0);
        for (int p = 0; p < pointCount && event.pointCount < ContactEvent::kMaxPoints; ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            if (point.getDistance() > gap) continue;
            // Normals from b towards a.
            const btVector3 normal = swapped ? -point.m_normalWorldOnB : point.m_normalWorldOnB;
            const btVector3 middle = (point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f;
            event.points[size_t(event.pointCount++)] = {fromBt(middle), fromBt(normal), point.getDistance()};
        }
    }

    auto asleep = [this](uint64_t key) {
        return !awake(uint32_t(key >> 32)) && !awake(uint32_t(key & 0xffffffffu));
    };
    touching.finishStep(asleep, [&](uint64_t key, bool trigger) {
        const uint32_t slotA = uint32_t(key >> 32), slotB = uint32_t(key & 0xffffffffu);
        ContactEvent& exit = nextEvent();
        exit.kind = trigger ? ContactKind::TriggerExit : ContactKind::CollisionExit;
        exit.a = {slotA, roles[slotA].generation};
        exit.b = {slotB, roles[slotB].generation};
        exit.relativeVelocity = Vec3{0.0f};
        exit.pointCount = 0;
    });
}

}  // namespace engine
