/*
 * Sets the container's position each frame from its start point and the game clock, so no error
 * builds up from frame to frame.
 */
#include "level/ContainerMover.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/World.h"

void ContainerMover::onFirstFrame() { startPosition = transform().worldPosition(); }

engine::Vec3 ContainerMover::swingPosition(const engine::Vec3& start, const engine::Vec3& distance,
                                           float clock, float sidewaysClock) {
    // With start.x 10 and distance.x 2, clock 0 gives x 12 with y and z at their start values; a
    // quarter cycle later, near 1.57 s, x is 10 and y and z are at full distance. One cycle takes
    // about 6.28 s.
    return {start.x + distance.x * std::cos(sidewaysClock), start.y + distance.y * std::sin(clock),
            start.z + distance.z * std::sin(clock)};
}

void ContainerMover::checkDistance(const engine::Vec3& distance,
                                   std::vector<std::string>& problems) {
    // Only an exact zero on all three axes is reported; one moving axis is enough.
    if (distance == engine::Vec3{0.0f}) {
        problems.push_back("MovementDistance is missing or (0, 0, 0): the container never moves");
    }
}

void ContainerMover::onFrame() {
    const auto clock = static_cast<float>(world().time().time);
    transform().setWorldPosition(swingPosition(startPosition, MovementDistance, clock, clock));
}

void ContainerMover::SetPosition() { transform().setWorldPosition(kParkedPosition); }

void ContainerMover::validate(std::vector<std::string>& problems) const {
    checkDistance(MovementDistance, problems);
}
