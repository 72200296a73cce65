#pragma once
// A spinning coin. Coins of a level start 45 degrees apart so that a
// row of them does not spin in step, count themselves into the level's coin totals
// as they appear and disappear, and can home in on an object that level data names.

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class coinControl : public engine::Behaviour {
public:
    static constexpr float kStartingTurnStep = 45.0f;  // degrees between successive coins
    static constexpr float kHomingStep = 2.8f;         // metres per physics step at most
    static constexpr float kCaughtDistance = 1.0f;     // metres

    // Coins started since the program began; it only ever grows.
    static inline int32_t coinCount = 0;

    void onEnable() override;
    void onDisable() override;
    void onFirstFrame() override;
    void onPhysicsStep() override;

    float coinSpeed = 2.0f;  // degrees per physics step
    engine::Transform* coinTrans = nullptr;
    engine::Ref<engine::SceneObject> playerTaransform;  // set only by level data
    engine::Vec3 coinOriginalPosition{0.0f};            // metres, world

private:
    void homeIn(engine::Transform& coin, const engine::Vec3& target);
};
