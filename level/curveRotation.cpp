/*
 * Each frame advances curve time, samples the curve and writes the result as the object's whole
 * rotation.
 */
#include "level/curveRotation.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"

void curveRotation::onFirstFrame() { thisTransform = &transform(); }

void curveRotation::onFrame() {
    if (thisTransform == nullptr) return;
    increment += speed * world().time().frameDelta;
    thisTransform->setEulerAngles({kPitch, 0.0f, curve.evaluate(increment)});
    // Tested after sampling, so a frame may read the curve just past 1. The overshoot is dropped:
    // 1.02 restarts at 0, not 0.02.
    if (increment > 1.0f) increment = 0.0f;
}

void curveRotation::validate(std::vector<std::string>& problems) const {
    if (curve.empty()) problems.push_back("curve has no keys: the roll stays at 0");
    if (speed == 0.0f) problems.push_back("speed is 0: the object never swings");
}
