// Contacts of a step: the library's contact manifolds are read after the step, one
// event per touching collider pair, compared with the pairs of the step before, which
// gives enter, stay and exit. The manifolds read are those the solver was given (of
// everything simulated) and those of the pairs with a trigger; pairs of sleeping bodies
// are set aside untouched until one of their bodies wakes.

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
bool movingAndSimulated(const btCollisionObject& object) {
    if (!object.hasContactResponse()) return true;
    return !object.isStaticObject() && object.isActive();
}

}  // namespace

bool PhysicsSimulation::Impl::simulated(uint32_t colliderSlot) const {
    const ContactRole& role = roles[colliderSlot];
    if (role.trigger || role.movedGeometry) return true;
    return role.body != kNoSlot && role.body < bodySimulated.size() && bodySimulated[role.body];
}

ContactEvent& PhysicsSimulation::Impl::nextEvent(std::vector<ContactEvent>& events,
                                                 size_t& eventCount) {
    if (eventCount == events.size()) events.emplace_back();
    return events[eventCount++];
}

Vec3 PhysicsSimulation::Impl::velocityOf(uint32_t colliderSlot) const {
    const ContactRole& role = roles[colliderSlot];
    if (role.body != kNoSlot) return bodies[role.body].velocityBeforeStep;
    if (!role.movedGeometry) return Vec3{0.0f};
    const btRigidBody* rigid = btRigidBody::upcast(colliders[colliderSlot].object.get());
    return rigid ? fromBt(rigid->getLinearVelocity()) : Vec3{0.0f};
}

// Each contact manifold of the library belongs to one pair of colliders (a body's
// colliders each get their own manifolds), so a manifold gives one event at most.
// The events fill a buffer that keeps its size from step to step: rewriting the
// fields an event uses costs less than building a whole one.
void PhysicsSimulation::Impl::collectContacts(std::vector<ContactEvent>& events,
                                              size_t& eventCount) {
    eventCount = 0;
    if (wokeInStep) {
        // The contacts set aside with the bodies that woke are in play again.
        auto woke = [this](uint32_t colliderSlot) {
            const uint32_t body = roles[colliderSlot].body;
            return body != kNoSlot && body < bodyWoke.size() && bodyWoke[body] != 0;
        };
        touching.wake([&woke](uint64_t key) {
            return woke(uint32_t(key >> 32)) || woke(uint32_t(key & 0xffffffffu));
        });
        // Something may have woken after the library chose what to solve: read every
        // manifold.
        const int manifoldCount = dispatcher.getNumManifolds();
        for (int m = 0; m < manifoldCount; ++m) {
            collectFrom(*dispatcher.getManifoldByIndexInternal(m), events, eventCount);
        }
    } else {
        // Pairs not seen here are asleep, or involve nothing that moves.
        for (const btPersistentManifold* manifold : solver.solved)
            collectFrom(*manifold, events, eventCount);
        btOverlappingPairCache& pairCache = *broadphase.getOverlappingPairCache();
        for (const TriggerPairs::Pair& proxies : triggerPairs.pairs) {
            const btBroadphasePair* pair = pairCache.findPair(proxies.first, proxies.second);
            if (pair == nullptr || pair->m_algorithm == nullptr) continue;
            pairManifolds.resize(0);
            pair->m_algorithm->getAllContactManifolds(pairManifolds);
            for (int m = 0; m < pairManifolds.size(); ++m)
                collectFrom(*pairManifolds[m], events, eventCount);
        }
    }

    auto asleep = [this](uint64_t key) {
        return !simulated(uint32_t(key >> 32)) && !simulated(uint32_t(key & 0xffffffffu));
    };
    touching.finishStep(asleep, [&](uint64_t key, bool trigger) {
        const uint32_t slotA = uint32_t(key >> 32), slotB = uint32_t(key & 0xffffffffu);
        ContactEvent& exit = nextEvent(events, eventCount);
        exit.kind = trigger ? ContactKind::TriggerExit : ContactKind::CollisionExit;
        exit.a = {slotA, roles[slotA].generation};
        exit.b = {slotB, roles[slotB].generation};
        exit.relativeVelocity = Vec3{0.0f};
        exit.pointCount = 0;
    });
}

void PhysicsSimulation::Impl::collectFrom(const btPersistentManifold& manifold,
                                          std::vector<ContactEvent>& events, size_t& eventCount) {
    const int pointCount = manifold.getNumContacts();
    if (pointCount == 0) return;
    // Bodies asleep on each other or on the level: the library leaves their contact
    // as it was, and so do we. It stays in touch with nothing to report until one of
    // them wakes, when its stays go on. (Triggers never sleep.)
    if (!movingAndSimulated(*manifold.getBody0()) && !movingAndSimulated(*manifold.getBody1()))
        return;
    const btManifoldPoint& first = manifold.getContactPoint(0);
    uint32_t slot0 = colliderAt(manifold.getBody0(), first.m_index0);
    uint32_t slot1 = colliderAt(manifold.getBody1(), first.m_index1);
    if (slot0 == kNoSlot || slot1 == kNoSlot || slot0 == slot1) return;
    const ContactRole& role0 = roles[slot0];
    const ContactRole& role1 = roles[slot1];
    if (!role0.enabled || !role1.enabled) return;
    const bool trigger = role0.trigger || role1.trigger;
    if (trigger) {
        // Something must move for a trigger to notice it.
        if (role0.body == kNoSlot && role1.body == kNoSlot) return;
    } else if ((!role0.dynamic && !role1.dynamic) || role0.body == role1.body) {
        return;
    }
    const bool swapped = slot0 > slot1;
    if (swapped) std::swap(slot0, slot1);
    const uint64_t key = pairKey(slot0, slot1);
    const float gap = trigger ? 0.0f : kTouchingGap;
    bool touchingNow = false;
    for (int p = 0; p < pointCount && !touchingNow; ++p) {
        touchingNow = manifold.getContactPoint(p).getDistance() <= gap;
    }
    if (!touchingNow) return;
    const TouchingPairs::Touch touch = touching.touch(key, trigger);
    if (touch == TouchingPairs::Touch::Again) return;
    const bool touchedBefore = touch == TouchingPairs::Touch::Lasted;
    // Triggers report changes only; collisions report every step of contact.
    if (trigger && touchedBefore) return;

    ContactEvent& event = nextEvent(events, eventCount);
    event.a = {slot0, roles[slot0].generation};
    event.b = {slot1, roles[slot1].generation};
    event.relativeVelocity = Vec3{0.0f};
    event.pointCount = 0;
    if (trigger) {
        event.kind = ContactKind::TriggerEnter;
        return;
    }
    event.kind = touchedBefore ? ContactKind::CollisionStay : ContactKind::CollisionEnter;
    event.relativeVelocity = velocityOf(slot1) - velocityOf(slot0);
    for (int p = 0; p < pointCount && event.pointCount < ContactEvent::kMaxPoints; ++p) {
        const btManifoldPoint& point = manifold.getContactPoint(p);
        if (point.getDistance() > gap) continue;
        // Normals from b towards a.
        const btVector3 normal = swapped ? -point.m_normalWorldOnB : point.m_normalWorldOnB;
        const btVector3 middle = (point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f;
        event.points[size_t(event.pointCount++)] = {fromBt(middle), fromBt(normal),
                                                    point.getDistance()};
    }
}

}  // namespace engine
