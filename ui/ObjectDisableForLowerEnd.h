#pragma once
// Keeps its object (scenery only a stronger machine can afford) only where the
// display settings switched the costly effects on.

#include "engine/core/Behaviour.h"

class ObjectDisableForLowerEnd : public engine::Behaviour {
public:
    void onCreate() override;
};
