/*
 * Hands a behaviour's switching, delayed calls and routines to its world, which does the
 * scheduling; the enabled flag is the only state changed here.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/World.h"

namespace engine {

void Behaviour::setEnabled(bool value) {
    if (enabledFlag == value) return;
    // Set before the world is told, so that it sees the new value. Repeating the current value
    // notifies nobody.
    enabledFlag = value;
    world().behaviourEnabledChanged(*this);
}

void Behaviour::callLater(const std::string& method, float delay) {
    // Shares the scheduler with repeating calls and passes a rate of 0.
    world().scheduleCall(*this, method, delay, 0.0f);
}

void Behaviour::callEvery(const std::string& method, float delay, float rate) {
    world().scheduleCall(*this, method, delay, rate);
}

void Behaviour::cancelCalls(const std::string& method) { world().cancelCalls(*this, method); }

bool Behaviour::hasPendingCall(const std::string& method) const {
    return world().hasPendingCall(*this, method);
}

uint64_t Behaviour::startRoutine(Routine routine) {
    return world().startRoutine(*this, std::move(routine));
}

void Behaviour::stopRoutine(uint64_t routineId) { world().stopRoutine(routineId); }

void Behaviour::stopAllRoutines() { world().stopRoutines(*this); }

}  // namespace engine
