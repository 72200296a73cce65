#pragma once
// Throws its object aside by a fixed distance when it appears, then after a delay
// slides it back to its place along a designer curve: curve(step) is the share of
// the remaining way covered each frame, step growing by `speed` per second.

#include <cstdint>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {
class Transform;
}

class curveMove : public engine::Behaviour {
public:
    void onEnable() override;
    void onFirstFrame() override;
    void onFrame() override;
    void onDisable() override;
    void validate(std::vector<std::string>& problems) const override;

    // Called by name after move_delay_time: the slide back begins.
    void Delay();

    engine::AnimationCurve curve;
    float speed = 1.0f;                // curve time per second
    engine::Vec3 targetToReach{0.0f};  // world position, metres
    float move_delay_time = 0.0f;      // seconds
    float incrementStep = 0.0f;        // curve time
    engine::Transform* thisTransform = nullptr;
    bool QuickSlideOnEnable = true;
    engine::Vec3 quickSlideDistance{-200.0f, 0.0f, 0.0f};  // metres, along the object's axes
    bool isDelay = false;                                  // the slide back has begun
    int32_t disabledCount = 0;

private:
    void setUp();
};
