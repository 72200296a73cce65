#pragma once
// Decides the display settings once per program run, on the first frame of the
// first manager ever enabled: small windows (1300 pixels wide or less) render at a
// lower resolution and quality without the costly effects, larger ones at
// 1280 x 720 at high quality with them. The resolution is the one the game renders
// at inside the window, which is scaled up to fill it; the window itself keeps its
// size and mode.

#include <cstdint>

#include "engine/core/Behaviour.h"

class ZorResolutionManager : public engine::Behaviour {
public:
    static constexpr int kLargestLowEndWidth = 1300;  // pixels
    static constexpr float kLowEndDivisor = 1.55f;
    static constexpr float kHalfDivisor = 1.25f;
    static constexpr int kFrameRate = 30;  // frames per second

    // Managers enabled in this process so far.
    static inline int32_t count = 0;

    void onEnable() override;
    void onFirstFrame() override;

    // Back to the screen size found at the start, for a settings control.
    void Reset();
    // A lower resolution and quality, for a settings control.
    void Half();

    int32_t width = 0, height = 0;  // screen size found on the first frame, pixels
};
