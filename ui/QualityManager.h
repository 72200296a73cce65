#pragma once
// Switches the scene's costly behaviours (image effects and the like) on or off,
// once, after the display settings decided whether this machine shows them.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class QualityManager : public engine::Behaviour {
public:
    void onCreate() override;

    std::vector<engine::Ref<engine::Behaviour>> effects;
};
