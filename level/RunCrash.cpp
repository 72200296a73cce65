/*
 * Raises the crash call before looking at the car, so a null car skips only the life state.
 */
#include "level/RunCrash.h"

#include "core/ZorEvents.h"
#include "vehicle/PlayerCar.h"

void crashTheRun(PlayerCar* car) {
    ZorEvents::ZorActionCall.raise(kCrashCarScript);
    if (car != nullptr) car->setLifeState(PlayerStates::Dead);
}
