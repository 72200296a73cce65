#pragma once
// Plays an impact sound graded by how long the car went without a hit (a long
// flight lands hard), and presses the car down onto what it landed on.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"

class CarHitSound : public engine::Behaviour {
public:
    static constexpr float kQuietSpell =
        0.8f;  // seconds: hits closer together than this are silent
    static constexpr float kMediumAfter = 1.0f;  // seconds without a hit for "carHitMedium"
    static constexpr float kFinalAfter = 2.0f;   // seconds without a hit for "carHitFinal"
    static constexpr float kPushDown = 400.0f;   // metres per second squared

    void onFirstFrame() override;
    void onCollisionEnter(const engine::Collision& hit) override;

    engine::Ref<engine::Rigidbody> carRigidBody;
    float TimeOnGround = 0.0f;  // level time of the last impact, seconds
};
