#pragma once
// Remembers the last checkpoint the car drove through and, when the player
// continues after a crash, puts the car back there alive and calm: explosion
// cleared, barrels restored, fire put out and the world's music playing again.
// With no checkpoint passed yet, continuing restarts the level instead.
//
// A checkpoint is a trigger whose name contains "CHECKPOINT" (in capitals) with at
// least one child; the first child marks where the car is put back.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"

class CarController;
class CarUserControl;

class CarCheckPoint : public engine::Behaviour {
public:
    static constexpr float kResetMass = 500.0f;     // kilograms
    static constexpr float kResetTorque = 2000.0f;  // newton metres over all wheels
    static constexpr float kResetYaw = 90.0f;       // degrees: facing +X along the track

    void onEnable() override;
    void onTriggerEnter(engine::Collider& other) override;

    // Continue after a crash: back to the last checkpoint, or a level restart.
    void ResetCarToCheckPoint();

    engine::Ref<engine::SceneObject> currentCheckPoint;  // where the car is put back
    engine::Ref<engine::Rigidbody> rigidBody;
    float startDrag = 0.0f;                            // the body's drag when enabled, per second
    engine::Ref<CarUserControl> carusercontrolScript;  // the player-car controller
    engine::Ref<CarController> carControllerScript;    // the drive model
    int32_t checkPointCount = 0;

private:
    void reloadLevel();
    void bringBarrelsBack();
    void restartMusic();
};
