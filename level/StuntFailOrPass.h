#pragma once
// The stunt rule of a level: a failed stunt, reached by name from the level's
// scripts, crashes the car as any crash does.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "vehicle/PlayerCar.h"

class StuntFailOrPass : public engine::Behaviour {
public:
    void onFirstFrame() override;

    // Reports the crash on the bus, clears the stunt flag and marks the car dead.
    void stuntfFail();

    PlayerCarRef carScript;
};
