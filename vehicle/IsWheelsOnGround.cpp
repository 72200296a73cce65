#include "vehicle/IsWheelsOnGround.h"

#include "engine/core/World.h"

void IsWheelsOnGround::start() { StartPoin = world().findWithTag("StartPoint"); }

bool IsWheelsOnGround::allWheelsDown() const {
    if (colliders.empty()) return false;
    for (const auto& wheel : colliders) {
        if (!wheel || !wheel->isGrounded()) return false;
    }
    return true;
}

void IsWheelsOnGround::update() {
    const bool down = allWheelsDown();
    if (down) {
        timeTicks = 0.0f;
    } else {
        timeTicks += kTicksPerFrame;
    }
    if (engine::GameObject* marks = Skidmarks.get()) marks->setActive(down);

    if (timeTicks > kTicksBeforeReturn) isstartpointonce = true;
    if (!isstartpointonce) return;
    const engine::GameObject* start = StartPoin.get();
    engine::Transform* car = transform().parent();
    if (start != nullptr && car != nullptr) {
        car->setWorldPositionAndRotation(start->transform().worldPosition(), start->transform().localRotation());
    }
    isstartpointonce = false;
}
