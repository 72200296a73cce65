#pragma once
// A pendulum hazard: swings about the world axes with the game clock, so every
// pendulum of a level swings in phase (period 2 pi seconds) and stops while paused.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

class TickTock : public engine::Behaviour {
public:
    void onFrame() override;

    engine::Vec3 Axis{0.0f};  // swing amplitude about world x, y and z, degrees
};
