#pragma once
// A gate that counts the coins of the run: a car arriving with three or more opens
// the finish behind it; one arriving with fewer loses the finish and is wrecked a
// second later.

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "ui/Zor_InGameUiController.h"
#include "vehicle/PlayerCar.h"

class CoinChecker : public engine::Behaviour {
public:
    static constexpr int32_t kCoinsToPass = 3;
    static constexpr float kCrashDelay = 1.0f;  // seconds of game time

    void onFirstFrame() override;
    void onTriggerEnter(engine::Collider& other) override;
    void validate(std::vector<std::string>& problems) const override;

    void Carcrash();

    engine::Ref<Zor_InGameUiController> inGameUIScript;
    engine::Ref<engine::SceneObject> Finish;
    PlayerCarRef carScript;
};
