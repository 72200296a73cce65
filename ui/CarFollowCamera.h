#pragma once
// The side-view camera that trails the car along the course at a fixed world depth,
// tilting down more the higher it is. Enabling it ends the fly-over, hands the car
// its controls and starts the level's count-down; the car is set going and the
// follow speed picks up at the count-down's "go" (or 1.5 s later in a level without
// one). It moves only when the car controller asks (ManualUpdate, after the car has
// moved).

#include "core/LevelRoles.h"
#include "core/Sender.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "vehicle/PlayerCar.h"

class CarFollowCamera : public engine::Behaviour, public FollowCameraRole {
public:
    static constexpr float kStartUpDelay = 1.5f;      // seconds of game time
    static constexpr float kHighAbove = 15.0f;        // metres; above it the camera backs up
    static constexpr float kHighHeightOffset = 3.0f;  // metres above the car when high
    static constexpr float kLowHeightOffset = 1.96f;  // metres above the car otherwise
    static constexpr float kSpeedCatchUp = 50.0f;     // speed easing rate, per second
    static constexpr float kMoveScale = 3.0f;         // metres per second per unit of speed

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onFirstFrame() override;
    // The count-down's "go".
    void OnGameStart(const Sender& sender);

    // One follow step on this frame's game time; the car controller calls it after
    // each frame while it is enabled.
    void ManualUpdate() override;
    void takeOverFromFlyOver() override { setEnabled(true); }
    void followCar(engine::SceneObject* car) override { targetCar = car; }
    // End of the start-up delay: full follow speed, the car set going, time back to normal.
    void lateSpeedChange();

    engine::Ref<engine::SceneObject> targetCar;
    // x: metres ahead of the car; y: metres above it (eased at run time); z: world depth.
    engine::Vec3 OffsetDistance{0.0f, kLowHeightOffset, -20.0f};
    float TargetSpeed = 35.0f;
    float speed = 1.0f;
    float currentRoation = 0.0f;  // kept for the level data; nothing reads it
    // Aimed Euler angles, degrees; x follows the camera's own height each step.
    engine::Vec3 camRotation{0.0f};
    PlayerCarRef carUserScript;
    float rotationDamping = 0.0f;  // kept for the level data; nothing reads it
    bool reachTargetSpeed = false;

private:
    // Puts the camera where following the car would settle it.
    void jumpToCar();
};
