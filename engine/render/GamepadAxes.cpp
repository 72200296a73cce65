/*
 * Drops small stick movements, rescales the rest and flips y to point up, adding the triggers to
 * the stick's vertical value.
 */
#include "engine/render/GamepadAxes.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Rescales the travel past the dead zone to 0..1, so the axis still reaches 1.
float pastDeadZone(float value) {
    const float size = std::fabs(value);
    if (size <= kStickDeadZone) return 0.0f;
    // A stick at 0.6 gives (0.6 - 0.2) / 0.8 = 0.5, and the output starts from 0 at the dead
    // zone's edge.
    const float scaled = (size - kStickDeadZone) / (1.0f - kStickDeadZone);
    return std::copysign(std::min(scaled, 1.0f), value);
}

}  // namespace

Vec2 gamepadAxes(float stickX, float stickY, float leftTrigger, float rightTrigger) {
    const float horizontal = pastDeadZone(stickX);
    // Stick and trigger add up, so both at full throttle make 2 before the clamp below.
    const float throttle = -pastDeadZone(stickY) + std::clamp(rightTrigger, 0.0f, 1.0f) -
                           std::clamp(leftTrigger, 0.0f, 1.0f);
    return {horizontal, std::clamp(throttle, -1.0f, 1.0f)};
}

Vec2 gamepadStick(float stickX, float stickY) {
    return {pastDeadZone(stickX), -pastDeadZone(stickY)};
}

}  // namespace engine
