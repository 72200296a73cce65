#include "level/StuntFailOrPass.h"

#include "core/ZorEvents.h"
#include "engine/core/World.h"

void StuntFailOrPass::onFirstFrame() { carScript = world().findComponent<CarUserControl>(); }

void StuntFailOrPass::stuntfFail() {
    ZorEvents::ZorActionCall.raise("crashCar");
    ZorEvents::StuntCompleted = false;
    if (CarUserControl* car = carScript.get()) car->currentState = PlayerStates::Dead;
}
