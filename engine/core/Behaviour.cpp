#include "engine/core/Behaviour.h"

#include "engine/core/World.h"

namespace engine {

void Behaviour::setEnabled(bool value) {
    if (enabledFlag == value) return;
    enabledFlag = value;
    world().behaviourEnabledChanged(*this);
}

void Behaviour::invoke(const std::string& method, float delay) {
    world().invoke(*this, method, delay, 0.0f);
}

void Behaviour::invokeRepeating(const std::string& method, float delay, float rate) {
    world().invoke(*this, method, delay, rate);
}

void Behaviour::cancelInvoke(const std::string& method) { world().cancelInvoke(*this, method); }

bool Behaviour::isInvoking(const std::string& method) const {
    return world().isInvoking(*this, method);
}

uint64_t Behaviour::startRoutine(Routine routine) {
    return world().startRoutine(*this, std::move(routine));
}

void Behaviour::stopRoutine(uint64_t routineId) { world().stopRoutine(routineId); }

void Behaviour::stopAllRoutines() { world().stopRoutines(*this); }

}  // namespace engine
