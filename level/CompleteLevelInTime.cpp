/*
 * Raises the shared start flag when an object whose tag contains "Player" enters.
 */
#include "level/CompleteLevelInTime.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"

void CompleteLevelInTime::onTriggerEnter(engine::Collider& other) {
    if (other.object().tag().find("Player") != std::string::npos) startTime = true;
}
