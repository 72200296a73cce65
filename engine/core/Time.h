#pragma once
// The world's clocks. All in seconds. Game time is scaled by the time scale and
// stands still at scale 0; real time always runs.

#include <cstdint>

namespace engine {

struct Time {
    static constexpr float kFixedDelta = 0.02f;  // one physics step, scaled seconds

    double time = 0.0;           // scaled game time since the world started
    double unscaledTime = 0.0;   // real time since the world started
    double fixedTime = 0.0;      // scaled time at the current/last physics step
    double levelLoadTime = 0.0;  // scaled time when the current scene was loaded
    float frameDelta = 0.0f;     // scaled length of the current frame
    float unscaledDelta = 0.0f;  // real length of the current frame
    float timeScale = 1.0f;
    bool inPhysicsStep = false;
    uint64_t frameCount = 0;
    uint64_t physicsStepCount = 0;

    // Length of the current step: the physics step inside physics hooks, else the frame.
    float deltaTime() const { return inPhysicsStep ? kFixedDelta : frameDelta; }
    float fixedDeltaTime() const { return kFixedDelta; }
    float levelTime() const { return static_cast<float>(time - levelLoadTime); }
};

}  // namespace engine
