#pragma once
// Remembers the last checkpoint the car drove through and, when the player
// continues after a crash, puts the car back there alive and calm: explosion
// cleared, barrels restored, fire put out and the world's music playing again.
// With no checkpoint passed yet, continuing restarts the level instead. Passing a
// checkpoint chimes and shows a short notice.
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
#include "vehicle/PlayerCar.h"

class CarController;

class CarCheckPoint : public engine::Behaviour {
public:
    static constexpr float kResetYaw = 90.0f;       // degrees: facing +X along the track
    static constexpr float kNoticeDuration = 1.5f;  // seconds the pass notice shows
    static constexpr const char* kNoticeText = "检查点";
    static constexpr const char* kPassClip = "CheckPoint";

    void onEnable() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onInterface() override;

    // Continue after a crash: back to the last checkpoint, or a level restart.
    void ResetCarToCheckPoint();
    // A live car lost off the ground for too long: back to the last checkpoint,
    // driving on. A wrecked car waits for the player's continue instead.
    void putBackAfterLongFlight();
    // Whether the notice of a checkpoint just passed is up.
    bool noticeShowing() const;

    engine::Ref<engine::SceneObject> currentCheckPoint;  // where the car is put back
    engine::Ref<engine::Rigidbody> rigidBody;
    float startDrag = 0.0f;                          // the body's drag when enabled, per second
    PlayerCarRef carusercontrolScript;               // the player car's controller, either kind
    engine::Ref<CarController> carControllerScript;  // the drive model
    int32_t checkPointCount = 0;
    // The car's own mass (kilograms) and total torque (newton metres) as spawned,
    // which every reset gives back.
    float spawnedMass = 0.0f;
    float spawnedTorque = 0.0f;

private:
    void placeAtCheckPoint();
    void cancelCrashSteps();
    void reloadLevel();
    void bringBarrelsBack();
    void restartMusic();

    bool spawnValuesTaken = false;
    bool reloadStarted = false;
    float noticeUntil = -1.0f;  // level time, seconds
};
