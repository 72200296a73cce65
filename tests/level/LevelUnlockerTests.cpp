// Level button locks read the stored progress each time they are enabled.

#include <gtest/gtest.h>

#include "ActionWorld.h"
#include "engine/core/RegistryBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "level/LevelUnlocker.h"

namespace level_testing {
namespace {

// The menus' button behaviour, standing in when the program does not register one.
class MenuButton : public engine::Behaviour {};

class LevelUnlockerTest : public ActionWorld {
protected:
    // The lookup comes first so that a "ZorButton" the program already registered keeps its own
    // type. The scenes below name that type as a component, so it has to exist before any of them
    // is loaded.
    LevelUnlockerTest() {
        if (registry.find("ZorButton") == nullptr)
            engine::registerType<MenuButton>(registry, "ZorButton");
    }
};

TEST_F(LevelUnlockerTest, ProgressUnlocksByButtonStyle) {
    struct Case {
        levelType layout;
        int progress;  // -1: never stored
        bool unlocked;
    };
    // The two styles read the same number differently: Buttonlayout unlocks at exactly 1 and stays
    // locked at 2 and 3, while slideLayout unlocks at 1, 2 and 3 alike.
    const std::vector<Case> cases = {
        {levelType::Buttonlayout, -1, false}, {levelType::Buttonlayout, 1, true},
        {levelType::Buttonlayout, 2, false},  {levelType::Buttonlayout, 3, false},
        {levelType::slideLayout, 0, false},   {levelType::slideLayout, 1, true},
        {levelType::slideLayout, 2, true},    {levelType::slideLayout, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.layout)) + " " + std::to_string(c.progress));
        // Clears what the case before stored; without this a -1 case would still find an old
        // value.
        store->deleteAll();
        if (c.progress >= 0) store->setInt("desert03", c.progress);
        // The button is saved inactive, so the unlocker's first enable happens at setActive(true)
        // below, after the progress is in the store. The layout goes into the JSON as the enum's
        // number.
        writeScene("menu", R"({"name": "Desert03", "active": false, "components": [
              {"type": "Button"}, {"type": "ZorButton"},
              {"type": "LevelUnlocker", "levelName": "Desert03", "currentLayout": )" +
                               std::to_string(static_cast<int>(c.layout)) + R"(,
               "PlayButtonImage": "PlayIcon", "buttonLock": "Desert03/Lock"}],
            "children": [{"name": "Lock", "components": [{"type": "Image"}]}]})");
        ASSERT_TRUE(scenes->loadNow("menu"));
        engine::SceneObject& button = object("Desert03");
        button.setActive(true);
        auto* unlocker = button.component<LevelUnlocker>();
        // The scene says "Desert03" but the progress key is lower case, so the unlocker must have
        // lowered the name for the lookup to match.
        EXPECT_EQ(unlocker->levelName, "desert03");
        EXPECT_EQ(button.component<engine::Button>()->enabled(), c.unlocked);
        // Found by its registered name, because the type behind "ZorButton" need not be
        // MenuButton.
        for (const auto& part : button.components()) {
            if (part->type() != nullptr && part->type()->name == "ZorButton") {
                EXPECT_EQ(part->asBehaviour()->enabled(), c.unlocked);
            }
        }
        engine::SceneObject& lock = object("Desert03/Lock");
        // An unlocked Buttonlayout hides the lock object. An unlocked slideLayout keeps it and
        // swaps its picture: progress 2 leaves the lock active with "PlayIcon" as its sprite.
        const bool padlockGone = c.layout == levelType::Buttonlayout && c.unlocked;
        EXPECT_EQ(lock.activeSelf(), !padlockGone);
        const bool showsPlay = c.layout == levelType::slideLayout && c.unlocked;
        EXPECT_EQ(lock.component<engine::Image>()->substituteSprite == "PlayIcon", showsPlay);
    }
}

// Back on the level selection after a run, the lock shows the fresh progress.
TEST_F(LevelUnlockerTest, EnablingAgainReadsFreshProgress) {
    engine::SceneObject* button = world.createObject("portarea02");
    // Inactive while it is assembled, so the name is set before the first enable reads the store.
    button->setActive(false);
    button->addComponent<engine::Button>();
    auto* unlocker = button->addComponent<LevelUnlocker>();
    unlocker->levelName = "PortArea02";
    button->setActive(true);
    EXPECT_FALSE(button->component<engine::Button>()->enabled());
    button->setActive(false);
    // Written while the button is off; the same unlocker component must pick it up on its second
    // enable.
    store->setInt("portarea02", 1);
    button->setActive(true);
    EXPECT_TRUE(button->component<engine::Button>()->enabled());
}

}  // namespace
}  // namespace level_testing
