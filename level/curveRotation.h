#pragma once
// Swings its object's roll along a designer curve: the world rotation is Euler
// (90, 0, curve(increment)) degrees, increment growing by `speed` per second and
// starting again from 0 once it passes 1.

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Behaviour.h"

namespace engine {
class Transform;
}

class curveRotation : public engine::Behaviour {
public:
    static constexpr float kPitch = 90.0f;  // degrees, the fixed first Euler angle

    void onFirstFrame() override;
    void onFrame() override;
    void validate(std::vector<std::string>& problems) const override;

    engine::AnimationCurve curve;  // degrees of roll over curve time 0..1
    float speed = 0.0f;            // curve time per second
    float increment = 0.0f;        // curve time
    engine::Transform* thisTransform = nullptr;
};
