/*
 * Swings a container through ContainerMover's shared path formula, passing a separately scaled
 * clock for the sideways axis.
 */
#include "level/ContainerMover1.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "level/ContainerMover.h"

void ContainerMover1::onFirstFrame() { startPosition = transform().worldPosition(); }

void ContainerMover1::onFrame() {
    const auto clock = static_cast<float>(world().time().time);
    // At speed 2 the sideways cycle takes about 3.14 s against 6.28 s for y and z; at speed 1 the
    // path matches ContainerMover's.
    transform().setWorldPosition(
        ContainerMover::swingPosition(startPosition, MovementDistance, clock, clock * speed));
}

void ContainerMover1::SetPosition() {
    transform().setWorldPosition(ContainerMover::kParkedPosition);
}

void ContainerMover1::validate(std::vector<std::string>& problems) const {
    ContainerMover::checkDistance(MovementDistance, problems);
    // Speed 0 holds the cosine at 1, fixing x at start.x + MovementDistance.x. That matters only
    // when there is a sideways distance.
    if (speed == 0.0f && MovementDistance.x != 0.0f) {
        problems.push_back("speed is missing or 0: the container stays at one end of its swing");
    }
}
