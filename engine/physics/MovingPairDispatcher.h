#pragma once
// The library's collision dispatcher, passing over pairs of two solid things that
// nothing but game code moves (the level, kinematic bodies, moved level parts): no
// contact between them pushes either, and none is reported, yet a lift beside the
// road or a container over it would have its boxes tested against the road's every
// step. Pairs with a trigger or a simulated body are tested as before. Private to
// engine/physics.

#include <btBulletDynamicsCommon.h>

namespace engine {

class MovingPairDispatcher : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;

    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        const bool placedOnly = a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject();
        if (placedOnly && a->hasContactResponse() && b->hasContactResponse()) return false;
        return btCollisionDispatcher::needsCollision(a, b);
    }
};

}  // namespace engine
