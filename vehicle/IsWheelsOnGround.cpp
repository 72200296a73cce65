#include "vehicle/IsWheelsOnGround.h"

#include "core/SceneQueries.h"
#include "engine/core/World.h"
#include "vehicle/CarCheckPoint.h"

void IsWheelsOnGround::onFirstFrame() { StartPoin = findActiveWithTag(world(), "StartPoint"); }

bool IsWheelsOnGround::allWheelsDown() const {
    for (const auto& wheel : colliders) {
        const engine::WheelCollider* collider = wheel.get();
        if (collider == nullptr || !collider->isGrounded()) return false;
    }
    return true;
}

void IsWheelsOnGround::onFrame() {
    // A car template without its wheels listed (reported by validation) is left
    // alone rather than sent back to the start for ever.
    if (colliders.empty()) return;
    const bool down = allWheelsDown();
    if (down) {
        timeTicks = 0.0f;
    } else {
        timeTicks += kTickPerFrame;
    }
    if (engine::SceneObject* marks = Skidmarks.get()) marks->setActive(down);
    if (timeTicks > kTicksBeforeReset) isstartpointonce = true;
    if (!isstartpointonce) return;
    isstartpointonce = false;
    putCarBack();
}

void IsWheelsOnGround::putCarBack() {
    engine::Transform* car = transform().parent();
    if (car == nullptr) return;
    // Once, and to the last checkpoint passed, with the count started afresh: put
    // back at the start every frame the car hung there, still, ignoring the throttle.
    timeTicks = 0.0f;
    if (auto* checkPoint = car->object().component<CarCheckPoint>()) {
        checkPoint->putBackAfterLongFlight();
        return;
    }
    const engine::SceneObject* start = StartPoin.get();
    if (start == nullptr) return;
    car->setWorldPositionAndRotation(start->transform().worldPosition(),
                                     start->transform().localRotation());
}

void IsWheelsOnGround::validate(std::vector<std::string>& problems) const {
    if (colliders.size() != 4) problems.push_back("colliders must list the car's four wheels");
    for (const auto& wheel : colliders) {
        if (!wheel) problems.push_back("colliders has an empty slot");
    }
}
