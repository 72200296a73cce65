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

}  // namespace

// Each contact manifold of the library belongs to one pair of colliders (a body's
// colliders each get their own manifolds), so a manifold gives one event at most.
void PhysicsSimulation::Impl::collectContacts(std::vector<ContactEvent>& events) {
    events.clear();
    nowTouching.clear();
    auto velocityOf = [this](const ColliderRecord& c) {
        if (c.body != kNoSlot) return bodies[c.body].velocityBeforeStep;
        const btRigidBody* rigid = btRigidBody::upcast(c.object.get());
        return rigid ? fromBt(rigid->getLinearVelocity()) : Vec3{0.0f};
    };

    const int manifoldCount = dispatcher.getNumManifolds();
    for (int m = 0; m < manifoldCount; ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        const int pointCount = manifold->getNumContacts();
        if (pointCount == 0) continue;
        const btManifoldPoint& first = manifold->getContactPoint(0);
        uint32_t slot0 = colliderAt(manifold->getBody0(), first.m_index0);
        uint32_t slot1 = colliderAt(manifold->getBody1(), first.m_index1);
        if (slot0 == kNoSlot || slot1 == kNoSlot || slot0 == slot1) continue;
        const ColliderRecord& c0 = colliders[slot0];
        const ColliderRecord& c1 = colliders[slot1];
        if (!c0.settings.enabled || !c1.settings.enabled) continue;
        const bool trigger = c0.settings.isTrigger || c1.settings.isTrigger;
        const bool body0 = c0.body != kNoSlot, body1 = c1.body != kNoSlot;
        if (trigger && !body0 && !body1) continue;  // something must move for a trigger to notice it
        if (!trigger) {
            const bool dynamic0 = body0 && !bodies[c0.body].settings.isKinematic;
            const bool dynamic1 = body1 && !bodies[c1.body].settings.isKinematic;
            if ((!dynamic0 && !dynamic1) || c0.body == c1.body) continue;
        }
        const float gap = trigger ? 0.0f : kTouchingGap;
        const bool swapped = slot0 > slot1;
        if (swapped) std::swap(slot0, slot1);

        // Built in place (an event is large); dropped again if nothing is news.
        ContactEvent& event = events.emplace_back();
        for (int p = 0; p < pointCount && event.pointCount < ContactEvent::kMaxPoints; ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            if (point.getDistance() > gap) continue;
            // Normals from b towards a.
            const btVector3 normal = swapped ? -point.m_normalWorldOnB : point.m_normalWorldOnB;
            const btVector3 middle = (point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f;
            event.points[size_t(event.pointCount++)] = {fromBt(middle), fromBt(normal), point.getDistance()};
        }
        const uint64_t key = pairKey(slot0, slot1);
        // Triggers report changes only; collisions report every step of contact.
        if (event.pointCount == 0 || !nowTouching.insert(key, trigger) || (trigger && touching.contains(key))) {
            events.pop_back();
            continue;
        }
        event.a = colliderId(slot0);
        event.b = colliderId(slot1);
        if (trigger) {
            event.kind = ContactKind::TriggerEnter;
            event.pointCount = 0;
        } else {
            event.kind = touching.contains(key) ? ContactKind::CollisionStay : ContactKind::CollisionEnter;
            event.relativeVelocity = velocityOf(colliders[slot1]) - velocityOf(colliders[slot0]);
        }
    }

    for (const PairSet::Entry& entry : touching.slots()) {
        if (entry.key == 0 || nowTouching.contains(entry.key)) continue;
        ContactEvent exit;
        exit.kind = entry.trigger ? ContactKind::TriggerExit : ContactKind::CollisionExit;
        exit.a = colliderId(uint32_t(entry.key >> 32));
        exit.b = colliderId(uint32_t(entry.key & 0xffffffffu));
        events.push_back(exit);
    }
    touching.swap(nowTouching);
}

}  // namespace engine
