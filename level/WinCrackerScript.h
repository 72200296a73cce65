#pragma once
// Fireworks at the finish: the car entering the trigger switches on every effect.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class WinCrackerScript : public engine::Behaviour {
public:
    void onTriggerEnter(engine::Collider& other) override;

    std::vector<engine::Ref<engine::SceneObject>> WinCrackerParticle;  // inactive until then
};
