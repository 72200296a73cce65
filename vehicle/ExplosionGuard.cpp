/*
 * Clears the shared reference only while it still names this object, sparing a newer explosion.
 */
#include "vehicle/ExplosionGuard.h"

#include "vehicle/CollisionHandler.h"

void ExplosionGuard::onDestroy() {
    if (CollisionHandler::expObj.get() == &object()) CollisionHandler::expObj.reset();
}
