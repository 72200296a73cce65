#pragma once
// Companion of the raycast car: probes the ground under its front and back, lets the
// player rotate the car in the air around those probe points, and opens the doors
// (the animator's bool "doorState") while a probe finds no ground, closing them again
// every five seconds.

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"

class Car;

class CarRayControl : public engine::Behaviour {
public:
    static constexpr float kDoorCloseInterval = 5.0f;  // seconds of level time

    static constexpr const char* kDoorParameter = "doorState";

    void onFirstFrame() override;
    void onFrame() override;
    // The probes are needed; a door animator must have the doors' bool parameter.
    void validate(std::vector<std::string>& problems) const override;

    engine::Ref<engine::SceneObject> FrontRaytranfrom;
    engine::Ref<engine::SceneObject> BackRayTransfrom;
    float DrawRayLength = 1.0f;                    // metres
    float InAirRotationSpeed = 0.5f;               // degrees per frame at full input
    engine::Ref<engine::Animator> Playeranimator;  // optional
    engine::Ref<Car> carControl;
    engine::Ref<engine::Rigidbody> rigidbody;
    float TurnAxis = 0.0f;
    bool FrontInAir = false;
    bool BackInAir = false;
    float lastOpenTime = 0.0f;  // level time, seconds

private:
    // Whether a ray from `probe` along its up vector (times `direction`) finds ground.
    bool probeHits(const engine::SceneObject& probe, float direction) const;
    void setDoorState(bool open);
    void rotateAbout(const engine::SceneObject& probe, float degrees);
    bool wheelInTheAir(size_t index) const;
};
