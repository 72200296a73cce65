#pragma once
// On a child of the car: shows the skid marks while all four wheels are down, and
// puts a car that has been off the ground too long back at the level's start point.
// The count is per frame: at 30 frames a second about 11 seconds off the ground.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/WheelCollider.h"

class IsWheelsOnGround : public engine::Behaviour {
public:
    static constexpr float kTicksPerFrame = 0.3f;
    static constexpr float kTicksBeforeReturn = 100.0f;

    void start() override;
    void update() override;

    std::vector<engine::Ref<engine::WheelCollider>> colliders =
        std::vector<engine::Ref<engine::WheelCollider>>(4);
    float timeTicks = 0.0f;
    engine::Ref<engine::GameObject> StartPoin;  // the object tagged "StartPoint"
    engine::Ref<engine::GameObject> Skidmarks;
    bool isstartpointonce = false;

private:
    bool allWheelsDown() const;
};
