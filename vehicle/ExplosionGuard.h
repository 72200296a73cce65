#pragma once
// Rides on the explosion of a crash and clears the process-wide explosion guard
// when the explosion goes, however it goes (the checkpoint reset, the scene being
// unloaded, the world being torn down), so the guard never outlives its object.

#include "engine/core/Behaviour.h"

class ExplosionGuard : public engine::Behaviour {
public:
    void onDestroy() override;
};
