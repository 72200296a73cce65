#pragma once
// Full-screen blur of the 3D image while enabled, on the object of a camera (the
// pause and fail panels blur the course behind them).

#include "engine/core/Behaviour.h"

namespace engine {

class BlurEffect : public Behaviour {
public:
    // For call lists and messages: enable or disable by name.
    void turnOn() { setEnabled(true); }
    void turnOff() { setEnabled(false); }
};

}  // namespace engine
