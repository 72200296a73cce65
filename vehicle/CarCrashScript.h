#pragma once
// Notices a live car that can go no further: twice a second it compares the car's up
// vector with the sky, and a car on its roof or its side whose roof sensor touches
// the ground (or a metal surface) blows up; so does a car that has fallen below the
// course. Either reports the crash one second later.

#include <optional>
#include <vector>

#include "core/Sender.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "vehicle/PlayerCar.h"

class CarCrashScript : public engine::Behaviour {
public:
    static constexpr float kCheckSpacing = 0.5f;  // seconds between flip checks
    static constexpr float kFlippedBelow =
        -0.6f;  // up·sky below this: on the roof (about 127 degrees)
    // up·sky below this with the roof sensor on the ground: on the side (about 72
    // degrees). A car sliding along on its side or at a slant on its roof goes
    // nowhere, yet would never pass the roof test.
    static constexpr float kOnItsSideBelow = 0.3f;
    static constexpr float kCrashReportDelay = 1.0f;  // seconds

    void onEnable() override;
    void onDisable() override;
    void onFirstFrame() override;
    void onFrame() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

    // Handler of the checkpoint reset: the car is upright again.
    void OnCheckPointReset(const Sender& sender);
    // Reports the crash on the bus ("crashCar").
    void Carcrash();
    // Whether the roof sensor touches the ground or a metal surface.
    bool roofOnTheGround() const;
    // Below this height the car has fallen off the course; none: it never falls off.
    std::optional<float> killHeight() const { return fallLimit; }

    engine::Vec3 worldDirection{0.0f, 1.0f, 0.0f};
    engine::Vec3 carDirection{0.0f, 1.0f, 0.0f};  // the car's up vector at the last check
    float dotProduct = 1.0f;
    bool isFliped = false;
    PlayerCarRef carUserScript;    // the player car's controller, either kind
    float lastCheckedtime = 0.0f;  // level time of the last check, seconds

private:
    bool carIsAlive() const;
    bool lyingOnRoofOrSide() const;
    void crash();

    std::vector<engine::Ref<engine::Collider>> groundUnderRoof;
    std::optional<float> fallLimit;
};
