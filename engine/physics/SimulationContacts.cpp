// Contacts of a step: the library's contact manifolds are read after the step,
// grouped by collider pair and compared with the pairs of the step before, which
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

void PhysicsSimulation::Impl::collectContacts(std::vector<ContactEvent>& events) {
    events.clear();
    found.clear();
    const int manifoldCount = dispatcher.getNumManifolds();
    for (int m = 0; m < manifoldCount; ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        const btCollisionObject* object0 = manifold->getBody0();
        const btCollisionObject* object1 = manifold->getBody1();
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            uint32_t slot0 = colliderAt(object0, point.m_index0);
            uint32_t slot1 = colliderAt(object1, point.m_index1);
            if (slot0 == kNoSlot || slot1 == kNoSlot || slot0 == slot1) continue;
            const ColliderRecord& c0 = colliders[slot0];
            const ColliderRecord& c1 = colliders[slot1];
            if (!c0.settings.enabled || !c1.settings.enabled) continue;
            const bool trigger = c0.settings.isTrigger || c1.settings.isTrigger;
            const bool body0 = c0.body != kNoSlot, body1 = c1.body != kNoSlot;
            if (trigger) {
                // Something must move for a trigger to notice it.
                if (!body0 && !body1) continue;
                if (point.getDistance() > 0.0f) continue;
            } else {
                const bool dynamic0 = body0 && !bodies[c0.body].settings.isKinematic;
                const bool dynamic1 = body1 && !bodies[c1.body].settings.isKinematic;
                if (!dynamic0 && !dynamic1) continue;
                if (c0.body == c1.body) continue;
                if (point.getDistance() > kTouchingGap) continue;
            }
            // Each pair once, lower slot first, normals from b towards a.
            btVector3 normal = point.m_normalWorldOnB;
            if (slot0 > slot1) {
                std::swap(slot0, slot1);
                normal = -normal;
            }
            const btVector3 middle = (point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f;
            found.push_back({pairKey(slot0, slot1), static_cast<uint32_t>(found.size()), trigger,
                             ContactPoint{fromBt(middle), fromBt(normal), point.getDistance()}});
        }
    }
    std::sort(found.begin(), found.end(), [](const TouchPoint& x, const TouchPoint& y) {
        return x.key != y.key ? x.key < y.key : x.order < y.order;
    });

    auto velocityOf = [this](const ColliderRecord& c) {
        if (c.body != kNoSlot) return bodies[c.body].velocityBeforeStep;
        const btRigidBody* rigid = btRigidBody::upcast(c.object.get());
        return rigid ? fromBt(rigid->getLinearVelocity()) : Vec3{0.0f};
    };
    auto endOf = [&events](const Touch& gone) {
        ContactEvent exit;
        exit.kind = gone.trigger ? ContactKind::TriggerExit : ContactKind::CollisionExit;
        exit.a = gone.a;
        exit.b = gone.b;
        events.push_back(exit);
    };

    // Walk the pairs of this step and of the last one side by side.
    nowTouching.clear();
    size_t before = 0;
    for (size_t first = 0; first < found.size();) {
        const uint64_t key = found[first].key;
        size_t last = first;
        while (last < found.size() && found[last].key == key) ++last;
        const bool trigger = found[first].trigger;
        const ColliderId a = colliderId(uint32_t(key >> 32));
        const ColliderId b = colliderId(uint32_t(key & 0xffffffffu));

        while (before < touching.size() && touching[before].key < key) endOf(touching[before++]);
        const bool wasTouching = before < touching.size() && touching[before].key == key;
        if (wasTouching) ++before;
        nowTouching.push_back({key, a, b, trigger});

        // Triggers report changes only; collisions report every step of contact.
        if (!wasTouching || !trigger) {
            ContactEvent event;
            event.a = a;
            event.b = b;
            if (trigger) {
                event.kind = ContactKind::TriggerEnter;
            } else {
                event.kind = wasTouching ? ContactKind::CollisionStay : ContactKind::CollisionEnter;
                event.relativeVelocity = velocityOf(colliders[b.index]) - velocityOf(colliders[a.index]);
                for (size_t i = first; i < last && event.pointCount < ContactEvent::kMaxPoints; ++i) {
                    event.points[size_t(event.pointCount++)] = found[i].point;
                }
            }
            events.push_back(event);
        }
        first = last;
    }
    for (; before < touching.size(); ++before) endOf(touching[before]);
    std::swap(touching, nowTouching);
}

}  // namespace engine
