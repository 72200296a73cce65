/*
 * Scales both rates by the frame's duration, so speed does not depend on frame rate.
 */
#include "level/ConstantMotion.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"

void ConstantMotion::onFrame() {
    const float delta = world().time().frameDelta;
    transform().translate(moveUnitsPerSecond * delta);
    transform().rotate(rotateDegreesPerSecond * delta);
}
