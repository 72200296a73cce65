// The display settings decided once per program run by the window's width at the
// start, and the behaviours that follow the effects switch they set.

#include <gtest/gtest.h>

#include "core/ZorEvents.h"
#include "engine/core/SceneObject.h"
#include "ui/DeviceWorld.h"
#include "ui/ZorResolutionManager.h"

namespace device_testing {
namespace {

using DisplaySettings = DeviceWorld;

// Looks the manager up afresh at each call, because a load brings a new one and a kept reference
// could belong to the earlier scene.
ZorResolutionManager& manager(DeviceWorld& test) {
    return *test.object("Display").component<ZorResolutionManager>();
}

// Only the width decides: 1300 is still the low end, even at 1000 high, and 1301 is the high end.
// The low-end sizes fit 0.645 of the window with the fraction dropped: 1280 * 0.645 = 825.6 gives
// 825, and 720 * 0.645 = 464.4 gives 464. The high end is 1280 x 720 even for a 1920 x 1200
// window, so the window's shape is not kept there.
TEST_F(DisplaySettings, TheWindowsWidthChoosesTheLowOrHighEnd) {
    struct Case {
        int width, height;
        int renderWidth, renderHeight, quality;
        bool effects;
    };
    for (const Case& c :
         {Case{1280, 720, 825, 464, 0, false}, Case{1301, 720, 1280, 720, 2, true},
          Case{1300, 1000, 838, 645, 0, false}, Case{1920, 1200, 1280, 720, 2, true}}) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        ZorResolutionManager::count = 0;
        // Starts at the opposite of the expected value, so the check below passes only if the
        // manager writes the switch.
        ZorEvents::EffectsEnabled = !c.effects;
        platform.display = engine::Display{};
        platform.display.setWindowSize(c.width, c.height);
        load("display");

        EXPECT_EQ(manager(*this).width, c.width);
        EXPECT_EQ(manager(*this).height, c.height);
        EXPECT_EQ(platform.display.width(), c.renderWidth);
        EXPECT_EQ(platform.display.height(), c.renderHeight);
        EXPECT_EQ(platform.display.quality(), c.quality);
        EXPECT_EQ(platform.display.targetFrameRate(), 30);
        EXPECT_EQ(ZorEvents::EffectsEnabled, c.effects);
        EXPECT_FALSE(platform.screen.fullscreenWanted().has_value())
            << "the window never goes full screen by itself";
        EXPECT_EQ(platform.display.windowWidth(), c.width) << "the window keeps its size";
    }
}

TEST_F(DisplaySettings, TheRendererDrawsAtTheChosenResolution) {
    openWindow(1280, 720);
    load("display");
    frames(1);
    EXPECT_EQ(renderer->screenWidth(), 825);
    EXPECT_EQ(renderer->screenHeight(), 464);
    EXPECT_EQ(window->width(), 1280);
}

TEST_F(DisplaySettings, ALaterManagerLeavesTheSettingsAlone) {
    platform.display.setWindowSize(1280, 720);
    load("display");
    ASSERT_FALSE(ZorEvents::EffectsEnabled);
    // The next scene's manager, on a window that has grown since.
    platform.display.setWindowSize(1920, 1080);
    // Zero by zero drops the chosen size, so width() reports the window again. A second manager
    // that acted would bring it to 1280; the 1920 below shows that it did not.
    platform.display.setResolution(0, 0);
    load("display");
    EXPECT_EQ(ZorResolutionManager::count, 2);
    EXPECT_EQ(manager(*this).width, 0);
    EXPECT_EQ(platform.display.width(), 1920);
    EXPECT_FALSE(ZorEvents::EffectsEnabled);
    // Enabled again: counted, and its first frame is long past.
    object("Display").setActive(false);
    object("Display").setActive(true);
    frames(1);
    EXPECT_EQ(ZorResolutionManager::count, 3);
    EXPECT_EQ(platform.display.width(), 1920);
}

TEST_F(DisplaySettings, HalfAndResetForTheSettingsControls) {
    platform.display.setWindowSize(1280, 720);
    load("display");
    // Each call keeps four fifths of the current size, fraction dropped: 825 * 0.8 = 660 and 464 *
    // 0.8 = 371.2 gives 371, then 660 * 0.8 = 528 and 371 * 0.8 = 296.8 gives 296.
    manager(*this).Half();
    EXPECT_EQ(platform.display.width(), 660);
    EXPECT_EQ(platform.display.height(), 371);
    EXPECT_EQ(platform.display.quality(), 0);
    manager(*this).Half();
    EXPECT_EQ(platform.display.width(), 528);
    EXPECT_EQ(platform.display.height(), 296);
    manager(*this).Reset();
    EXPECT_EQ(platform.display.width(), 1280);
    EXPECT_EQ(platform.display.height(), 720);
    EXPECT_EQ(platform.display.quality(), 0) << "Reset gives back the size only";
}

TEST_F(DisplaySettings, ScenesShowTheVariantTheSwitchChose) {
    for (const bool effects : {true, false}) {
        SCOPED_TRACE(effects ? "effects on" : "effects off");
        ZorEvents::EffectsEnabled = effects;
        load("followers");
        const engine::SceneObject& camera = object("Camera");
        ASSERT_EQ(camera.components().size(), 1u);
        // The effect's class is local to DeviceWorld.cpp, so this test can reach it only through
        // its Behaviour base.
        const auto* effect = dynamic_cast<const engine::Behaviour*>(camera.components()[0].get());
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->enabled(), effects);
        // The switch works at two levels: a single component on the camera, a whole object here.
        EXPECT_EQ(world->findByPath("PalmTrees")->activeSelf(), effects);
    }
}

}  // namespace
}  // namespace device_testing
