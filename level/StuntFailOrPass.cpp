/*
 * Fails the stunt in three steps, of which only the last needs the car found on the first frame.
 */
#include "level/StuntFailOrPass.h"

#include "core/ZorEvents.h"
#include "engine/core/World.h"

void StuntFailOrPass::onFirstFrame() { carScript = findPlayerCar(world()); }

void StuntFailOrPass::stuntfFail() {
    ZorEvents::ZorActionCall.raise("crashCar");
    ZorEvents::StuntCompleted = false;
    if (PlayerCar* car = carScript.get()) car->setLifeState(PlayerStates::Dead);
}
