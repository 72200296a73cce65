#include "level/ContainerMover.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/World.h"

void ContainerMover::onFirstFrame() { startPosition = transform().worldPosition(); }

void ContainerMover::onFrame() {
    const auto clock = static_cast<float>(world().time().time);
    transform().setWorldPosition({startPosition.x + MovementDistance.x * std::cos(clock),
                                  startPosition.y + MovementDistance.y * std::sin(clock),
                                  startPosition.z + MovementDistance.z * std::sin(clock)});
}

void ContainerMover::SetPosition() { transform().setWorldPosition(kParkedPosition); }

void ContainerMover::validate(std::vector<std::string>& problems) const {
    if (MovementDistance == engine::Vec3{0.0f}) {
        problems.push_back("MovementDistance is missing or (0, 0, 0): the container never moves");
    }
}
