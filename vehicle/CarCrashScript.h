#pragma once
// Notices a live car lying on its roof: twice a second it compares the car's up
// vector with the sky, and a flipped car that touches the ground (or a metal
// surface) blows up and reports the crash one second later.

#include "core/Sender.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class CarUserControl;

class CarCrashScript : public engine::Behaviour {
public:
    static constexpr float kCheckSpacing = 0.5f;  // seconds between flip checks
    static constexpr float kFlippedBelow =
        -0.6f;  // up·sky below this: on the roof (about 127 degrees)
    static constexpr float kCrashReportDelay = 1.0f;  // seconds

    void onEnable() override;
    void onDisable() override;
    void onFirstFrame() override;
    void onFrame() override;
    void onTriggerEnter(engine::Collider& other) override;

    // Handler of the checkpoint reset: the car is upright again.
    void OnCheckPointReset(const Sender& sender);
    // Reports the crash on the bus ("crashCar").
    void Carcrash();

    engine::Vec3 worldDirection{0.0f, 1.0f, 0.0f};
    engine::Vec3 carDirection{0.0f, 1.0f, 0.0f};  // the car's up vector at the last check
    float dotProduct = 1.0f;
    bool isFliped = false;
    engine::Ref<CarUserControl> carUserScript;  // the player-car controller
    float lastCheckedtime = 0.0f;               // level time of the last check, seconds

private:
    bool carIsAlive() const;
};
