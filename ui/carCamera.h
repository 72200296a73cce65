#pragma once
// An orbit camera for a level that opens without a fly-over: it starts the game on
// its first frame, then trails its target from behind, turning at most 45 degrees
// either way and keeping its height within limits. Skips frames with no target.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class carCamera : public engine::Behaviour {  // NOLINT: the game's own name
public:
    static constexpr float kMaxYaw = 45.0f;        // degrees either side of +Z
    static constexpr float kHeightCatchUp = 2.0f;  // fraction of the height gap per second

    void onFirstFrame() override;
    void onAfterFrame() override;

    engine::Ref<engine::SceneObject> target;
    float distance = 10.0f;        // metres behind the target
    float height = 5.0f;           // metres above the target
    float rotationDamping = 0.0f;  // per second
    float heightDamping = 0.0f;    // per second
    float minimumHeight = 0.0f;    // metres, world
    float maximumHeight = 50.0f;   // metres, world
};
