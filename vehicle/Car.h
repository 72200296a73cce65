#pragma once
// The raycast car: a self-contained car body that reads the virtual axes, drives its
// four wheel colliders with one torque, has a nitrous boost with its own fuel and
// engine loops that follow the surface, and the same life states as the player car.
// It is the body the nitrous shop refills; CarRayControl rotates it in the air.

#include <cstdint>
#include <vector>

#include "core/Sender.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/FrictionCurve.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "vehicle/PlayerCar.h"
#include "vehicle/PlayerStates.h"

class Car : public engine::Behaviour, public PlayerCar {
public:
    static constexpr float kFullTank = 1000.0f;
    static constexpr float kHardBrakeTorque = 20000.0f;  // newton metres
    static constexpr float kIdleRpm = 10.0f;             // revolutions per minute
    static constexpr float kCheckPointSpacing = 1.0f;    // seconds
    // The pickups' sounds: a loop while the nitrous is on board, a one-shot for the magnet.
    static constexpr const char* kNitrousPickupSound = "NitrousPickup";
    static constexpr const char* kMagnetPickupSound = "MagnetPickup";

    void onEnable() override;
    void onDisable() override;
    void onFirstFrame() override;
    void onPhysicsStep() override;
    // The follow camera moves after the car has moved this frame.
    void onAfterFrame() override;
    void onTriggerEnter(engine::Collider& other) override;

    void OnGameStart(const Sender& sender);
    // A continue from a checkpoint: the wreck's wheels get their grip back.
    void OnCheckPointReset(const Sender& sender);
    void ChangeToDeadState() { currentState = PlayerStates::Dead; }

    void bringToLife() override { setEnabled(true); }
    engine::Behaviour& controls() override { return *this; }
    PlayerStates lifeState() const override { return currentState; }
    void setLifeState(PlayerStates state) override { currentState = state; }
    float nitrousLeft() const override { return NitrousAmount; }
    bool nitrousOnBoard() const override { return hasNitrous; }
    bool endsTheRunWhenWrecked() const override { return true; }
    int32_t coinsThisRun() const override { return TempCoinCounter; }
    bool anyWheelGrounded() const override;

    PlayerStates currentState = PlayerStates::Idle;
    float maxTorque = 1000.0f;  // newton metres per wheel at full throttle
    float brakeForce = 0.0f;    // body drag while braking, per second
    engine::Ref<engine::SceneObject> centerOfMass;
    engine::Ref<engine::SceneObject> fire;  // the nitrous flame's particle system
    std::vector<engine::Ref<engine::WheelCollider>> wheelColliders =
        std::vector<engine::Ref<engine::WheelCollider>>(4);
    std::vector<engine::Ref<engine::SceneObject>> tireMeshes =
        std::vector<engine::Ref<engine::SceneObject>>(4);
    engine::Ref<engine::Rigidbody> rigidBody;
    float steer = 0.0f;
    float VerticalAxis = 0.0f;
    int32_t boostervalue = 0;
    float NitrousSpeed = 0.05f;  // metres per physics step while boosting
    float lastTimeIncrease = 0.0f;
    float startingDragValue = 0.0f;
    bool isNitrousOn = false;
    float NitrousAmount = 100.0f;
    float NitrousDecrement = 100.0f;  // fuel per second of boost

    static inline bool hasNitrous = false;
    static inline int32_t checkPointCount = 0;
    static inline int32_t TempCoinCounter = 0;

private:
    void driveStep(engine::Rigidbody& body);
    void die();
    void storeRunCoins();
    void playEngineLoops();
    void setFlame(bool burning);
    engine::WheelCollider* wheelAt(size_t index) const;
    bool anyWheelInTheAir() const;
    FollowCameraRole* followCamera() const;
    void endNitrousBurn();

    engine::Ref<engine::Behaviour> camScript;       // the main camera's follow camera
    std::vector<engine::FrictionCurve> wheelGrips;  // each wheel's forward grip as built
    bool pickupLoopPlaying = false;                 // the nitrous pickup's loop, since it was taken
    bool burntSincePickup = false;                  // a boost has burnt that pickup's nitrous
};
