/*
 * Casts one ray a frame from each of two probe objects to learn whether the car's front and back
 * have ground near them. Missing ground opens the doors and, once Car also reports the wheel at
 * that end off the ground, lets the horizontal axis turn the car about a probe. Each opening
 * refreshes lastOpenTime, which decides when the doors shut. Without both probes the frame ends
 * before a ray is cast.
 */
#include "vehicle/CarRayControl.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/WheelCollider.h"
#include "vehicle/Car.h"
#include "vehicle/VehicleInput.h"

void CarRayControl::onFirstFrame() {
    carControl = object().component<Car>();
    rigidbody = object().component<engine::Rigidbody>();
}

bool CarRayControl::probeHits(const engine::SceneObject& probe, float direction) const {
    const engine::Transform& at = probe.transform();
    return engine::Physics::raycast(world(), at.worldPosition(), at.up() * direction, DrawRayLength)
        .has_value();
}

void CarRayControl::setDoorState(bool open) {
    if (engine::Animator* animator = Playeranimator.get()) animator->setBool(kDoorParameter, open);
}

// Looks the Car up on the object itself, because carControl is filled only by onFirstFrame. A
// missing animator passes; one that is set must have the bool.
void CarRayControl::validate(std::vector<std::string>& problems) const {
    if (!FrontRaytranfrom) problems.push_back("CarRayControl.FrontRaytranfrom: no probe");
    if (!BackRayTransfrom) problems.push_back("CarRayControl.BackRayTransfrom: no probe");
    if (object().component<Car>() == nullptr)
        problems.push_back("CarRayControl: no Car on this object to turn in the air");
    const engine::Animator* animator = Playeranimator.get();
    if (animator != nullptr && !animator->controllerHasBool(kDoorParameter)) {
        problems.push_back("CarRayControl.Playeranimator: its controller has no bool parameter '" +
                           std::string(kDoorParameter) + "' to open the doors with");
    }
}

// A missing car, an index past the wheel list or an empty slot counts as not in the air, so it
// cannot start a turn.
bool CarRayControl::wheelInTheAir(size_t index) const {
    const Car* car = carControl.get();
    if (car == nullptr || index >= car->wheelColliders.size()) return false;
    const engine::WheelCollider* wheel = car->wheelColliders[index].get();
    return wheel != nullptr && !wheel->isGrounded();
}

void CarRayControl::rotateAbout(const engine::SceneObject& probe, float degrees) {
    const engine::Vec3 pivot = probe.transform().worldPosition();
    const engine::Quat turn =
        glm::angleAxis(glm::radians(degrees), glm::normalize(probe.transform().right()));
    engine::Transform& car = transform();
    // Turning the offset from the pivot and adding it back keeps the probe's point still while the
    // car swings round it.
    car.setWorldPositionAndRotation(pivot + turn * (car.worldPosition() - pivot),
                                    turn * car.worldRotation());
}

void CarRayControl::onFrame() {
    TurnAxis = inputAxis(world(), "Horizontal");
    const float now = world().time().levelTime();
    const engine::SceneObject* front = FrontRaytranfrom.get();
    const engine::SceneObject* back = BackRayTransfrom.get();
    if (front == nullptr || back == nullptr) return;

    FrontInAir = !probeHits(*front, -1.0f);
    if (FrontInAir) {
        if (!Playeranimator) return;
        setDoorState(true);
        lastOpenTime = now;
    }
    BackInAir = !probeHits(*back, 1.0f);
    if (BackInAir) {
        if (!Playeranimator) return;
        setDoorState(true);
        lastOpenTime = now;
    }

    const float angle = InAirRotationSpeed * TurnAxis;
    if (FrontInAir && wheelInTheAir(0) && TurnAxis != 0.0f) {
        rotateAbout(TurnAxis > 0.0f ? *front : *back, angle);
    }
    if (BackInAir && wheelInTheAir(3) && TurnAxis < 0.0f) rotateAbout(*back, angle);

    // Last opened at 12.0, the doors close on the first frame past 17.0. Resetting the time spaces
    // the repeated calls on the ground five seconds apart.
    if (now - lastOpenTime > kDoorCloseInterval) {
        lastOpenTime = now;
        setDoorState(false);
    }
}
