#pragma once
// One car of the showroom: what stands on the turntable, what it costs and how its
// stats read.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

struct players {
    engine::Ref<engine::SceneObject> playerObject;  // the car's display object
    int32_t price = 0;                              // coins
    std::vector<std::string> info;                  // one per stat label
    std::vector<float> percentage;                  // one per stat bar, 0..1
};
