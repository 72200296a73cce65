#pragma once
// Moves and turns its object at steady rates, for drifting scenery (clouds, a
// circling bird). The origin reset switches it off.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

class ConstantMotion : public engine::Behaviour {
public:
    void onFrame() override;

    engine::Vec3 moveUnitsPerSecond{0.0f};      // metres per second, in the object's axes
    engine::Vec3 rotateDegreesPerSecond{0.0f};  // degrees per second, about its own axes
};
