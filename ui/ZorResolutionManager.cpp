/*
 * Picks resolution, quality, frame rate and effects from the measured width, then offers Reset and
 * Half for later changes. The static count decides which manager does the setup.
 */
#include "ui/ZorResolutionManager.h"

#include "core/ZorEvents.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"

namespace {

// Drops the fraction: 1280 / 1.55 gives 825 and 720 / 1.55 gives 464.
int divided(int pixels, float by) { return static_cast<int>(static_cast<float>(pixels) / by); }

}  // namespace

void ZorResolutionManager::onEnable() { ++count; }

void ZorResolutionManager::onFirstFrame() {
    if (count != 1) return;
    engine::Platform* platform = world().services().platform;
    if (platform == nullptr) return;
    engine::Display& display = platform->display;
    // Measured before setResolution, so that Reset has the starting size to return to.
    width = display.width();
    height = display.height();
    display.setTargetFrameRate(kFrameRate);
    if (width <= kLargestLowEndWidth) {
        display.setQuality(0);
        display.setResolution(divided(width, kLowEndDivisor), divided(height, kLowEndDivisor));
        ZorEvents::EffectsEnabled = false;
    } else {
        display.setResolution(1280, 720);
        display.setQuality(2);
        ZorEvents::EffectsEnabled = true;
    }
}

void ZorResolutionManager::Reset() {
    engine::Platform* platform = world().services().platform;
    if (platform == nullptr) return;
    // Restores the resolution alone; quality and EffectsEnabled stay as they are.
    platform->display.setResolution(width, height);
}

void ZorResolutionManager::Half() {
    engine::Platform* platform = world().services().platform;
    if (platform == nullptr) return;
    engine::Display& display = platform->display;
    // Divides the size the display reports now, not the stored one: 1280 x 720 becomes 1024 x 576.
    display.setResolution(divided(display.width(), kHalfDivisor),
                          divided(display.height(), kHalfDivisor));
    display.setQuality(0);
}
