#pragma once
// On a child of the car: shows the skid marks while all four wheels are down, and
// puts a car that has been off the ground too long back at the last checkpoint it
// passed (the level's start point for a car without checkpoints). The count grows per frame, not
// per second: about 11 seconds at 30 frames per second.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/WheelCollider.h"

class IsWheelsOnGround : public engine::Behaviour {
public:
    static constexpr float kTickPerFrame = 0.3f;  // added each frame with a wheel off the ground
    static constexpr float kTicksBeforeReset = 100.0f;

    void onFirstFrame() override;
    void onFrame() override;
    void validate(std::vector<std::string>& problems) const override;

    std::vector<engine::Ref<engine::WheelCollider>> colliders;  // the four wheels
    float timeTicks = 0.0f;
    engine::Ref<engine::SceneObject> StartPoin;  // the object tagged "StartPoint"
    engine::Ref<engine::SceneObject> Skidmarks;
    bool isstartpointonce = false;

private:
    bool allWheelsDown() const;
    void putCarBack();
};
