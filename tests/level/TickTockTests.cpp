// The pendulum swings with the game clock and stands still while paused.

#include <gtest/gtest.h>

#include <cmath>

#include "ActionWorld.h"
#include "level/TickTock.h"

namespace level_testing {
namespace {

class TickTockTest : public ActionWorld {};

TEST_F(TickTockTest, SwingsAboutWorldAxesWithTheClock) {
    engine::SceneObject* parent = world.createObject("Arm");
    // The parent is turned a quarter about Y, so a swing written to the local angles would show up
    // about another world axis and fail the comparison below.
    parent->transform().setLocalEulerAngles({0, 90, 0});
    auto* pendulum = world.createObject("Pendulum", &parent->transform())->addComponent<TickTock>();
    pendulum->Axis = {0, 0, 30};
    // A frame of zero length runs the update with the clock still at 0, where the sine and so the
    // angle are 0.
    frames(1, 0.0f);
    EXPECT_NEAR(glm::length(pendulum->transform().eulerAngles()), 0.0f, 1e-3f) << "clock 0";
    for (const int count : {12, 24, 36, 47}) {
        frames(count);
        const double clock = world.time().time;
        const float z = pendulum->transform().eulerAngles().z;
        // Angles read back from 0 to 360, so a swing of -20 arrives as 340 and has to be brought
        // back below zero before it is compared with the sine.
        const float wrapped = z > 180.0f ? z - 360.0f : z;
        EXPECT_NEAR(wrapped, 30.0f * std::sin(clock), 1e-2f) << "world angle, whatever the parent";
        EXPECT_LE(std::abs(wrapped), 30.0f + 1e-3f);
    }
    const float held = pendulum->transform().eulerAngles().z;
    world.setTimeScale(0.0f);
    frames(20);
    EXPECT_FLOAT_EQ(pendulum->transform().eulerAngles().z, held);
    world.setTimeScale(1.0f);
}

}  // namespace
}  // namespace level_testing
