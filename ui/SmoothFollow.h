#pragma once
// An orbit camera that trails its target from behind at a set distance and height,
// easing its heading and height toward the target's. Skips frames with no target.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class SmoothFollow : public engine::Behaviour {
public:
    void onAfterFrame() override;

    engine::Ref<engine::SceneObject> target;
    float distance = 10.0f;        // metres behind the target
    float height = 5.0f;           // metres above the target
    float rotationDamping = 0.0f;  // per second
    float heightDamping = 0.0f;    // per second
};
