#pragma once
// Notices a car lying on its roof: when the flipped car touches a ground trigger it
// is blown up and the crash is reported one second later.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class CarUserControl;

class CarCrashScript : public engine::Behaviour {
public:
    static constexpr float kCheckInterval = 0.5f;   // seconds of level time
    static constexpr float kFlippedBelow = -0.6f;   // up·sky below this: on the roof (about 127 degrees)
    static constexpr float kCrashReportDelay = 1.0f;

    void start() override;
    void update() override;
    void onTriggerEnter(engine::Collider& other) override;
    // Reports the crash on the bus ("crashCar").
    void Carcrash();

    engine::Vec3 worldDirection{0.0f, 1.0f, 0.0f};
    engine::Vec3 carDirection{0.0f, 1.0f, 0.0f};
    float dotProduct = 1.0f;
    bool isFliped = false;
    engine::Ref<CarUserControl> carUserScript;
    float lastCheckedtime = 0.0f;  // level time of the last check, seconds
};
