#pragma once
// The nitrous refill on sale in a level: each buy fills a tenth of the bar and
// tops up the tank of the car the player drives, until the bar is full.

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

class NitrousPurchase : public engine::Behaviour {
public:
    // A buy (a button's bound call): refused unless the purse holds more than the cost.
    void OnButtonClick();
    // Shows FullyCharged once the bar is full.
    void showProgress();

    // Fuel a refill leaves in the tank, at least.
    static constexpr float kRefill = 100.0f;
    static constexpr float kBarPerBuy = 0.1f;

    int32_t NitrousCost = 100;
    float NitrousFillamount = 0.0f;  // kept for the scene files; nothing reads it
    engine::Ref<engine::Image> NitrousFillImage;
    engine::Ref<engine::SceneObject> FullyCharged;

private:
    void refillTank();
};
