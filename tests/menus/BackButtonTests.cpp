// The main menu's back navigation, the page it opens first, and the interface root
// and event system a menu scene brings, on the small menu scene of this folder.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuWorld.h"
#include "core/ZorEvents.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "menus/BackButton.h"
#include "menus/UiScript.h"

namespace menus_testing {
namespace {

const std::vector<std::string> kPages = {"MainMenu",  "CreditMenu", "PlayerSelection", "InAppMenu",
                                         "LevelType", "LevelPort",  "LevelDesert",     "FreeCoins"};

class BackButtonTest : public MenuWorld {
protected:
    void loadMenu() {
        ASSERT_TRUE(scenes->loadNow("menu"));
        frames(1);
    }
    void showOnly(const std::string& page) {
        for (const std::string& name : kPages) object("Canvas/" + name).setActive(name == page);
    }
    std::vector<std::string> shownPages() {
        std::vector<std::string> shown;
        for (const std::string& name : kPages) {
            if (object("Canvas/" + name).activeSelf()) shown.push_back(name);
        }
        return shown;
    }
};

TEST_F(BackButtonTest, BackStepsToTheParentPage) {
    struct Case {
        std::string from;
        std::string to;
    };
    const std::vector<Case> cases = {
        // A level page passes through the world choice to the car showroom.
        {"LevelDesert", "PlayerSelection"}, {"LevelPort", "PlayerSelection"},
        {"LevelType", "PlayerSelection"},   {"PlayerSelection", "MainMenu"},
        {"InAppMenu", "MainMenu"},          {"CreditMenu", "MainMenu"},
        {"FreeCoins", "MainMenu"},          {"MainMenu", "MainMenu"},
    };
    loadMenu();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        showOnly(c.from);
        const int asked = interstitials2();
        ZorButton::buttonDown.raise("BackButton");
        EXPECT_EQ(shownPages(), std::vector<std::string>{c.to});
        EXPECT_EQ(interstitials2(), asked + 1);
    }
    showOnly("CreditMenu");
    ZorButton::buttonDown.raise("Bak");
    ZorButton::buttonUp.raise("Back");
    EXPECT_EQ(shownPages(), std::vector<std::string>{"CreditMenu"})
        << "only a press on a name holding Back steps back";
}

TEST_F(BackButtonTest, TheMenuOpensOnTheRequestedPage) {
    struct Case {
        MainMenuMode mode;
        std::vector<std::string> shown;
    };
    const std::vector<Case> cases = {
        {MainMenuMode::NormalMode, {"MainMenu"}},
        {MainMenuMode::LevelMode, {"LevelType"}},
        {MainMenuMode::CarSelectionMode, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        ZorEvents::mainMenuMode = c.mode;
        loadMenu();
        EXPECT_EQ(shownPages(), c.shown);
    }
}

// The first interface root stays for the whole run; the menu's event system is
// made when the scene has none, and only one.
TEST_F(BackButtonTest, OneInterfaceRootAndOneEventSystem) {
    loadMenu();
    UiScript* first = UiScript::_instance(world);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(world.findComponents<engine::EventSystem>().size(), 1u);
    EXPECT_EQ(world.findComponent<engine::EventSystem>()->object().name(), "EventSystem");

    loadMenu();
    EXPECT_EQ(UiScript::_instance(world), first);
    EXPECT_EQ(world.findComponents<UiScript>().size(), 1u);
    ASSERT_TRUE(scenes->loadNow("desert01"));
    frames(1);
    EXPECT_EQ(UiScript::_instance(world), first) << "the root survives scene loads";
}

}  // namespace
}  // namespace menus_testing
