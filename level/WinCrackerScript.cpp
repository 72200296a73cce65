/*
 * Switches on the listed effects when a collider whose tag contains "Player" enters; unset
 * references are skipped, and nothing here switches an effect off again.
 */
#include "level/WinCrackerScript.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"

void WinCrackerScript::onTriggerEnter(engine::Collider& other) {
    if (other.object().tag().find("Player") == std::string::npos) return;
    for (const auto& effect : WinCrackerParticle) {
        if (engine::SceneObject* fireworks = effect.get()) fireworks->setActive(true);
    }
}
