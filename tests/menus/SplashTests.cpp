// The way into the menus: the splash opens the menu after three seconds or at once
// under a held finger, and the menu opens on the panel the menu mode names.

#include "core/ZorEvents.h"
#include "menus/LevelMenuWorld.h"
#include "menus/Load.h"

namespace menu_testing {
namespace {

using Splash = LevelMenuWorld;

TEST_F(Splash, OpensTheMenuAfterThreeSecondsOrAtOnceUnderAHeldFinger) {
    struct Case {
        const char* name;
        bool fingerDown;
        double waited;  // seconds after the splash's first frame
        bool inMenu;
    };
    const Case cases[] = {
        {"untouched, just before three seconds", false, 2.9, false},
        {"untouched, at three seconds", false, 3.1, true},
        {"a held finger, next frame", true, 2 * kFrame, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZorEvents::mainMenuMode = MainMenuMode::CarSelectionMode;
        load("splash");
        if (c.fingerDown) input->push(engine::InputEvent::pointerDown({640.0f, 360.0f}));
        runFor(c.waited);
        EXPECT_EQ(scene() == "menu", c.inMenu) << scene();
        if (c.inMenu) {
            EXPECT_EQ(ZorEvents::mainMenuMode, MainMenuMode::NormalMode);
        }
        if (c.fingerDown) input->push(engine::InputEvent::pointerUp({640.0f, 360.0f}));
        frames(1);
    }
}

TEST_F(Splash, KeepsTheScreenAwake) {
    ASSERT_EQ(platform.device.sleepTimeout(), engine::Device::kSystemSetting);
    load("splash");
    EXPECT_EQ(platform.device.sleepTimeout(), engine::Device::kNeverSleep);
}

TEST_F(Splash, TheMenuOpensOnThePanelOfTheMenuMode) {
    struct Case {
        const char* name;
        void (Load::*button)();  // null: the play menu, as the splash opens it
        bool play, cars, levels, back;
    };
    const Case cases[] = {
        {"play menu", nullptr, true, false, false, false},
        {"car selection", &Load::CarSelection, false, true, false, true},
        {"level selection", &Load::LevelSelection, false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        load("desert01");
        Load& load = *world->createObject("Buttons")->addComponent<Load>();
        if (c.button != nullptr) {
            (load.*c.button)();
        } else {
            ZorEvents::LoadPlayMenu(*world);
        }
        frames(2);
        ASSERT_EQ(scene(), "menu");
        EXPECT_EQ(isActive("Menu/PlayMenu"), c.play);
        EXPECT_EQ(isActive("Menu/CarSelection"), c.cars);
        EXPECT_EQ(isActive("Menu/LevelSelection"), c.levels);
        EXPECT_EQ(isActive("Menu/BackButton"), c.back);
    }
}

}  // namespace
}  // namespace menu_testing
