#pragma once
// Jolts a camera on request from the event bus: a small shake for 1 s, a big one
// for 2 s, each frame a random offset from where it stood when the shaking began.
// A new shake does not put off the end of one already running.

#include "core/Sender.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class CameraShake : public engine::Behaviour {
public:
    static constexpr float kBigShakeTime = 2.0f;    // seconds of game time
    static constexpr float kSmallShakeTime = 1.0f;  // seconds of game time

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onFrame() override;

    void ShakeBig(const Sender& sender);
    void ShakeSmall(const Sender& sender);
    // Ends the shaking (scheduled by each shake).
    void StopShaking() { canShake = false; }

    engine::Ref<engine::SceneObject> camTransform;  // the object shaken; this one when unset
    bool canShake = false;
    float shakeAmount = 0.7f;        // metres: radius of the random offset
    float decreaseFactor = 1.0f;     // kept for the level data; nothing reads it
    engine::Vec3 originalPos{0.0f};  // local position the shake is about, metres

private:
    void beginShake(float seconds);
};
