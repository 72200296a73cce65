#pragma once
// Where the contacts of a step are read from, short of visiting every manifold in the
// world (most of which belong to bodies asleep on the level): the solver is handed
// the manifolds of everything simulated, and the pairs that involve a trigger are
// followed as the broadphase makes and drops them. Private to engine/physics.

#include <algorithm>
#include <utility>
#include <vector>

#include <btBulletDynamicsCommon.h>

namespace engine {

// The library's solver, noting each manifold it is given in a step.
class ManifoldRecordingSolver : public btSequentialImpulseConstraintSolver {
public:
    ManifoldRecordingSolver() { solved.reserve(256); }

    btScalar solveGroup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                        int numManifolds, btTypedConstraint** constraints, int numConstraints,
                        const btContactSolverInfo& info, btIDebugDraw* debugDrawer,
                        btDispatcher* dispatcher) override {
        solved.insert(solved.end(), manifolds, manifolds + numManifolds);
        return btSequentialImpulseConstraintSolver::solveGroup(
            bodies, numBodies, manifolds, numManifolds, constraints, numConstraints, info,
            debugDrawer, dispatcher);
    }

    // Manifolds solved since the last clear, in the order the solver took them.
    std::vector<const btPersistentManifold*> solved;
};

// The broadphase pairs in which one side is a trigger (an object without contact
// response), kept as the pair cache adds and removes pairs.
class TriggerPairs : public btOverlappingPairCallback {
public:
    using Pair = std::pair<btBroadphaseProxy*, btBroadphaseProxy*>;

    TriggerPairs() { pairs.reserve(64); }

    btBroadphasePair* addOverlappingPair(btBroadphaseProxy* proxy0,
                                         btBroadphaseProxy* proxy1) override {
        if (isTrigger(proxy0) || isTrigger(proxy1)) pairs.push_back(ordered(proxy0, proxy1));
        return nullptr;
    }

    void* removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1,
                                btDispatcher* /*dispatcher*/) override {
        const Pair gone = ordered(proxy0, proxy1);
        std::erase(pairs, gone);
        return nullptr;
    }

    void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy,
                                               btDispatcher* /*dispatcher*/) override {
        std::erase_if(pairs, [proxy](const Pair& pair) {
            return pair.first == proxy || pair.second == proxy;
        });
    }

    // In the order the pairs were made.
    std::vector<Pair> pairs;

private:
    static bool isTrigger(const btBroadphaseProxy* proxy) {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return object != nullptr && !object->hasContactResponse();
    }
    static Pair ordered(btBroadphaseProxy* a, btBroadphaseProxy* b) {
        return a->m_uniqueId < b->m_uniqueId ? Pair{a, b} : Pair{b, a};
    }
};

}  // namespace engine
