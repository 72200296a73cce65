#pragma once
// Plays an impact sound graded by how long the car was airborne, and pushes it down.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"

class CarHitSound : public engine::Behaviour {
public:
    static constexpr float kQuietBelow = 0.8f;     // seconds since the last impact
    static constexpr float kLandingPush = 400.0f;  // metres per second squared, down

    void start() override;
    void onCollisionEnter(const engine::Collision& hit) override;

    engine::Ref<engine::Rigidbody> carRigidBody;
    float TimeOnGround = 0.0f;  // level time of the last impact, seconds
};
