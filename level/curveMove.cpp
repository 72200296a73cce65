/*
 * Slides the object back to the position it had when enabled. setUp notes that position, may shift
 * the object away and schedules Delay, after which onFrame closes the gap by the curve's value.
 */
#include "level/curveMove.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"

void curveMove::onEnable() {
    incrementStep = 0.0f;
    if (disabledCount != 0) setUp();
}

void curveMove::onFirstFrame() { setUp(); }

void curveMove::onDisable() { ++disabledCount; }

void curveMove::setUp() {
    thisTransform = &transform();
    // Read before the shift, or the object would have nowhere to return to.
    targetToReach = thisTransform->worldPosition();
    if (QuickSlideOnEnable) thisTransform->translate(quickSlideDistance, engine::Space::Self);
    callLater("Delay", move_delay_time);
}

void curveMove::Delay() { isDelay = true; }

void curveMove::onFrame() {
    if (!isDelay || thisTransform == nullptr) return;
    const float share = curve.evaluate(incrementStep);
    // Mixes from the current position, so share is taken of what remains: at a steady 0.1, 10 m
    // becomes 9, then 8.1.
    thisTransform->setWorldPosition(glm::mix(thisTransform->worldPosition(), targetToReach, share));
    incrementStep += speed * world().time().frameDelta;
}

void curveMove::validate(std::vector<std::string>& problems) const {
    if (curve.empty()) {
        problems.push_back("curve has no keys: the object never slides back");
    }
    if (!(speed > 0.0f)) {
        problems.push_back("speed " + std::to_string(speed) +
                           " is not above 0: the slide never moves along its curve");
    }
    if (move_delay_time < 0.0f) {
        problems.push_back("move_delay_time " + std::to_string(move_delay_time) + " is negative");
    }
}
