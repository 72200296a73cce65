// The gamepad's stick and triggers as the game's two axes.

#include <gtest/gtest.h>

#include "engine/render/GamepadAxes.h"

namespace {

// Feeds raw stick and trigger values to gamepadAxes and compares the resulting horizontal and
// vertical axes with a table of expected ones, naming the failing row by its text.
struct PadCase {
    const char* what;
    float stickX, stickY, leftTrigger, rightTrigger;
    float horizontal, vertical;
};

TEST(GamepadAxes, StickAndTriggersFeedTiltAndThrottle) {
    // The rows fit a dead zone of 0.2 with the rest stretched to full range: 0.6 gives (0.6 - 0.2)
    // / 0.8 = 0.5. Stick up and a full right trigger would add up to 2, but the axis stops at 1.
    const PadCase cases[] = {
        {"at rest", 0, 0, 0, 0, 0, 0},
        {"a resting stick's drift is ignored", 0.15f, -0.19f, 0, 0, 0, 0},
        {"stick fully right tilts fully", 1, 0, 0, 0, 1, 0},
        {"stick fully left tilts back", -1, 0, 0, 0, -1, 0},
        {"stick up is throttle (SDL's y runs down)", 0, -1, 0, 0, 0, 1},
        {"stick down is brake", 0, 1, 0, 0, 0, -1},
        {"half past the dead zone is half", 0.6f, 0, 0, 0, 0.5f, 0},
        {"right trigger is throttle", 0, 0, 0, 1, 0, 1},
        {"left trigger is brake", 0, 0, 1, 0, 0, -1},
        {"both triggers cancel", 0, 0, 1, 1, 0, 0},
        {"stick and trigger together stay within range", 0, -1, 0, 1, 0, 1},
    };
    for (const PadCase& c : cases) {
        const engine::Vec2 axes =
            engine::gamepadAxes(c.stickX, c.stickY, c.leftTrigger, c.rightTrigger);
        EXPECT_NEAR(axes.x, c.horizontal, 1e-5f) << c.what;
        EXPECT_NEAR(axes.y, c.vertical, 1e-5f) << c.what;
    }
}

}  // namespace
