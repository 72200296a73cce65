#pragma once
// How a gamepad feeds the game's two axes: the left stick's X tilts ("Horizontal");
// pushing the stick up or pulling the right trigger is throttle and the stick down
// or the left trigger is brake ("Vertical"). Small stick movements are ignored.

#include "engine/core/Math.h"

namespace engine {

inline constexpr float kStickDeadZone = 0.2f;  // fraction of the stick's travel

// Stick values -1..1 (y down positive, as SDL reports it), triggers 0..1; returns
// (horizontal, vertical), each -1..1.
Vec2 gamepadAxes(float stickX, float stickY, float leftTrigger, float rightTrigger);
// The stick alone past the dead zone, each -1..1, y up (for moving the selection).
Vec2 gamepadStick(float stickX, float stickY);

}  // namespace engine
