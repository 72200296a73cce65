/*
 * Spins a coin and, while playerTaransform is set, steps it towards that object. Enabling and
 * disabling feed the level totals, so homeIn's final deactivation counts the coin as collected.
 */
#include "level/coinControl.h"

#include "core/Gamecontroller.h"
#include "engine/core/Transform.h"

void coinControl::onEnable() {
    // The car's pickup recognises coins by this name.
    object().setName("Coin");
    ++Gamecontroller::totalCoins;
}

void coinControl::onDisable() { ++Gamecontroller::collectedCoins; }

void coinControl::onFirstFrame() {
    coinTrans = &transform();
    // The first three coins are turned by 0, 45 and 90 degrees; the ninth matches the first again.
    coinTrans->rotate({0.0f, static_cast<float>(coinCount) * kStartingTurnStep, 0.0f});
    ++coinCount;
}

void coinControl::onPhysicsStep() {
    if (coinTrans == nullptr) return;
    coinTrans->rotate({0.0f, coinSpeed, 0.0f});
    if (const engine::SceneObject* target = playerTaransform.get()) {
        homeIn(*coinTrans, target->transform().worldPosition());
    }
}

void coinControl::homeIn(engine::Transform& coin, const engine::Vec3& target) {
    const engine::Vec3 toTarget = target - coin.worldPosition();
    const float distance = glm::length(toTarget);
    // Above the step the distance cannot be 0, so the division holds. From 5 m away the first step
    // leaves 2.2 m and the second lands on a target that stands still.
    if (distance > kHomingStep) {
        coin.setWorldPosition(coin.worldPosition() + toTarget * (kHomingStep / distance));
    } else {
        coin.setWorldPosition(target);
    }
    if (glm::distance(coin.worldPosition(), target) >= kCaughtDistance) return;
    playerTaransform = nullptr;
    coin.setWorldPosition(coinOriginalPosition);
    object().setActive(false);
}
