/*
 * Sets its object's rotation from the sine of game time: an Axis.z of 30 swings between -30 and 30
 * degrees.
 */
#include "level/TickTock.h"

#include <cmath>

#include "engine/core/World.h"

void TickTock::onFrame() {
    const auto swing = static_cast<float>(std::sin(world().time().time));
    transform().setEulerAngles(Axis * swing);
}
