#pragma once
// A diagnostic twin of the flip check: five times a second it compares the car's
// forward vector with the world's right and keeps its own verdict, for reading in
// an inspector. Nothing in the game acts on it.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

class dotTest : public engine::Behaviour {
public:
    static constexpr float kCheckSpacing = 0.2f;  // seconds
    static constexpr float kFlippedBelow = -0.6f;

    void onFrame() override;

    engine::Vec3 worldDirection{1.0f, 0.0f, 0.0f};
    engine::Vec3 carDirection{0.0f, 0.0f, 1.0f};  // the car's forward vector at the last check
    float dotProduct = 0.0f;
    bool isFliped = false;
    float lastCheckedtime = 0.0f;  // level time, seconds
};
