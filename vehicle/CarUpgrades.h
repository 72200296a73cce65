#pragma once
// The store's upgrades on the car the player drives: the steps bought for the
// engine, the top speed, the tyres' grip and the nitrous tank, read from the saved
// progress once, when the car comes into the level. It goes first on the car
// template, so the drive model's first frame and the checkpoint's spawn values
// (which a continue restores) already see the upgraded car.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

class CarUpgrades : public engine::Behaviour {
public:
    void onCreate() override;
    // It must come before the car's behaviours: each takes what it needs of the car as
    // it is created and enabled, in the template's order.
    void validate(std::vector<std::string>& problems) const override;

    // What one bought step adds. A full set (kMostSteps of each) gives 30 percent
    // more torque, 20 percent more top speed, 20 percent more grip and double the
    // nitrous (a raycast car's tank lasts twice as long): a car that clearly pulls away, on the
    // same course and ramps.
    static constexpr float kTorquePerStep = 0.06f;      // of the template's torque
    static constexpr float kTopSpeedPerStep = 0.04f;    // of the template's top speed
    static constexpr float kGripPerStep = 0.04f;        // of each tyre curve's stiffness
    static constexpr float kNitrousPerStep = 20.0f;     // fuel units of the player car
    static constexpr float kNitrousBurnPerStep = 0.2f;  // longer boost of a raycast car
    // Steps counted per item; a store with more steps on sale gains nothing more.
    static constexpr int32_t kMostSteps = 5;

    // Applies the given steps of each item to the car on this object (for a car
    // spawned by other means than the level, such as a test's).
    void apply(int32_t engineSteps, int32_t topSpeedSteps, int32_t gripSteps, int32_t nitrousSteps);
};
