/*
 * Samples the car's heading at spaced level times, so the verdict stays unchanged between two
 * checks.
 */
#include "vehicle/dotTest.h"

#include "engine/core/World.h"

void dotTest::onFrame() {
    const float now = world().time().levelTime();
    if (now - lastCheckedtime < kCheckSpacing) return;
    lastCheckedtime = now;
    carDirection = transform().forward();
    dotProduct = glm::dot(carDirection, worldDirection);
    isFliped = dotProduct < kFlippedBelow;
}
