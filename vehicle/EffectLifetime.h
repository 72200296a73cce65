#pragma once
// Removes a short-lived effect (a flash, a puff) a set time after it appears.

#include "engine/core/Behaviour.h"

class EffectLifetime : public engine::Behaviour {
public:
    void onFirstFrame() override;

    float lifetime = 1.0f;  // seconds of game time
};
