#pragma once
// Remembers the last checkpoint the car drove through and, when the player continues
// after a crash, puts the car back there alive and calm, clears the explosion,
// restores the level's barrels and restarts the music. With no checkpoint passed
// yet, continuing restarts the level.

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"

class CarController;
class CarUserControl;

class CarCheckPoint : public engine::Behaviour {
public:
    static constexpr float kResetMass = 500.0f;             // kilograms
    static constexpr float kResetTorque = 2000.0f;          // newton metres over all wheels

    void onEnable() override;
    void onTriggerEnter(engine::Collider& other) override;

    // Continue after a crash (the HUD's continue button).
    void ResetCarToCheckPoint();

    engine::Ref<engine::GameObject> currentCheckPoint;  // where the car goes back to
    engine::Ref<engine::Rigidbody> rigidBody;
    float startDrag = 0.0f;
    engine::Ref<CarUserControl> carusercontrolScript;
    engine::Ref<CarController> carControllerScript;
    int32_t checkPointCount = 0;

private:
    void resetBarrels();
};
