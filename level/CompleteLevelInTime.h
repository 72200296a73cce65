#pragma once
// The start trigger of a timed level: the car entering it starts the clock. The
// time allowed and the flag belong to the program, so they outlive the scene.

#include "engine/core/Behaviour.h"

class CompleteLevelInTime : public engine::Behaviour {
public:
    void onTriggerEnter(engine::Collider& other) override;

    static inline constinit float CountDownTimeForLevel = 30.0f;  // seconds
    static inline constinit bool startTime = false;
};
