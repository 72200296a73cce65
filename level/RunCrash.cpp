#include "level/RunCrash.h"

#include "core/ZorEvents.h"
#include "vehicle/CarUserControl.h"

void crashTheRun(CarUserControl* car) {
    ZorEvents::ZorActionCall.raise(kCrashCarScript);
    if (car != nullptr) car->currentState = PlayerStates::Dead;
}
