#pragma once
// The library's dynamics world, with a cheaper bounds pass before each step. The
// library gives every moving object new bounds then, but only what the solver moves
// can need them: level geometry, triggers and kinematic bodies move only when we
// place them, and every placement of ours updates the bounds at once. Those objects
// keep their bounds; the broadphase is still told that they are current, exactly as
// an update that found the same bounds would, so its trees and the order of its
// pairs stay what a full pass gives. Private to engine/physics.

#include <algorithm>
#include <vector>

#include <btBulletDynamicsCommon.h>

namespace engine {

class BoundsKeepingWorld : public btDiscreteDynamicsWorld {
public:
    BoundsKeepingWorld(btDispatcher* dispatcher, btDbvtBroadphase* broadphase,
                       btConstraintSolver* solver, btCollisionConfiguration* configuration)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration),
          tree(*broadphase) {}

    // An object whose bounds may not be what an update gives although we placed
    // nothing (one just added, a body made kinematic that keeps the swept bounds it
    // had while moving): its bounds are worked out again in the next pass.
    void markBoundsStale(btCollisionObject* object) {
        if (std::find(stale.begin(), stale.end(), object) == stale.end()) stale.push_back(object);
    }

    void updateAabbs() override {
        const bool anyStale = !stale.empty();
        for (int i = 0; i < m_collisionObjects.size(); ++i) {
            btCollisionObject* object = m_collisionObjects[i];
            if (!object->isActive()) continue;
            auto* proxy = static_cast<btDbvtProxy*>(object->getBroadphaseHandle());
            const bool solverMoves =
                object->getInternalType() == btCollisionObject::CO_RIGID_BODY &&
                !object->isStaticOrKinematicObject();
            const bool marked =
                anyStale && std::find(stale.begin(), stale.end(), object) != stale.end();
            if (solverMoves || marked || proxy == nullptr || proxy->stage == kFixedStage) {
                updateSingleAabb(object);
            } else {
                keepCurrent(*proxy);
            }
        }
        stale.clear();
    }

private:
    static constexpr int kFixedStage = btDbvtBroadphase::STAGECOUNT;

    // What the broadphase does for an object in its moving tree given the bounds it
    // already has: the object counts as updated in this step (so it stays in the
    // moving tree) and nothing is re-inserted or paired.
    void keepCurrent(btDbvtProxy& proxy) {
        ++tree.m_updates_call;
        btDbvtProxy*& oldList = tree.m_stageRoots[proxy.stage];
        if (proxy.links[0] != nullptr) {
            proxy.links[0]->links[1] = proxy.links[1];
        } else {
            oldList = proxy.links[1];
        }
        if (proxy.links[1] != nullptr) proxy.links[1]->links[0] = proxy.links[0];
        btDbvtProxy*& list = tree.m_stageRoots[tree.m_stageCurrent];
        proxy.stage = tree.m_stageCurrent;
        proxy.links[0] = nullptr;
        proxy.links[1] = list;
        if (list != nullptr) list->links[0] = &proxy;
        list = &proxy;
    }

    btDbvtBroadphase& tree;
    std::vector<const btCollisionObject*> stale;
};

}  // namespace engine
