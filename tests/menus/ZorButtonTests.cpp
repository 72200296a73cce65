// The generic button: what a press announces, which buttons answer, when they act
// and what each action does, on buttons built in the test or read from a scene.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuWorld.h"
#include "core/ZorEvents.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"

namespace menus_testing {
namespace {

using Lines = std::vector<std::string>;

class ZorButtonTest : public MenuWorld {};

// A release counts only within 0.3 of the screen from the press; what the press
// did stays done.
TEST_F(ZorButtonTest, ALongDragAnnouncesNoRelease) {
    struct Case {
        float dragWidths;  // horizontal drag, fraction of the screen width
        ActionAt moment;
        bool releaseAnnounced;
        bool acted;
    };
    const std::vector<Case> cases = {
        {0.0f, ActionAt::OnUp, true, true},    {0.29f, ActionAt::OnUp, true, true},
        {0.31f, ActionAt::OnUp, false, false}, {0.31f, ActionAt::OnDown, false, true},
        {0.29f, ActionAt::OnDown, true, true},
    };
    ZorButton* play = button("Play", ButtonType::StopMusic);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dragWidths) + (c.moment == ActionAt::OnUp ? " up" : " down"));
        bus->lines.clear();
        play->selectedAction = c.moment;
        press(kCentre);
        EXPECT_EQ(linesOf("buttonDown"), Lines{"buttonDown:Play"});
        release(kCentre + engine::Vec2{c.dragWidths * kScreen.x, 0.0f});
        EXPECT_EQ(linesOf("buttonUp").size(), c.releaseAnnounced ? 1u : 0u);
        EXPECT_EQ(linesOf("MuteSound").size(), c.acted ? 1u : 0u);
        EXPECT_FLOAT_EQ(play->clickPos.x, 0.5f);
        EXPECT_FLOAT_EQ(play->clickPos.y, 0.5f);
    }
}

// A press sets off every button whose name is part of the pressed one's, and only
// those that are shown.
TEST_F(ZorButtonTest, ButtonsAnswerToNamesThatContainTheirOwn) {
    ZorButton* back = button("Back", ButtonType::ZorActionScriptCall, {0.0f, 0.0f});
    back->zorActionScriptIDName = "back";
    ZorButton* toMenu = button("BackToMenu", ButtonType::ZorActionScriptCall, {0.0f, 200.0f});
    toMenu->zorActionScriptIDName = "toMenu";
    ZorButton* hidden = button("Ba", ButtonType::ZorActionScriptCall, {400.0f, 0.0f});
    hidden->zorActionScriptIDName = "hidden";
    hidden->object().setActive(false);
    ZorButton* other = button("back", ButtonType::ZorActionScriptCall, {-400.0f, 0.0f});
    other->zorActionScriptIDName = "lower case";

    tap(kCentre + engine::Vec2{0.0f, -200.0f});
    EXPECT_EQ(linesOf("ZorActionCall"), (Lines{"ZorActionCall:back", "ZorActionCall:toMenu"}));
    bus->lines.clear();
    tap(kCentre);
    EXPECT_EQ(linesOf("ZorActionCall"), Lines{"ZorActionCall:back"});
}

// Paused, a delayed button acts at once (its delay would never run out); running,
// it waits its delay of game time.
TEST_F(ZorButtonTest, TheDelayRunsOnGameTimeUnlessPaused) {
    struct Case {
        float timeScale;
        double actsAfter;  // seconds from the release
    };
    for (const Case& c : {Case{0.0f, 0.0}, Case{1.0f, 2.0}, Case{0.5f, 4.0}}) {
        SCOPED_TRACE(c.timeScale);
        bus->lines.clear();
        ZorButton* play = button("Play", ButtonType::StopMusic);
        play->delay = 2.0f;
        world.setTimeScale(c.timeScale);
        tap(kCentre);
        if (c.actsAfter == 0.0) {
            EXPECT_EQ(linesOf("MuteSound").size(), 1u);
        } else {
            runFor(c.actsAfter - 0.2);
            EXPECT_TRUE(linesOf("MuteSound").empty());
            runFor(0.4);
            EXPECT_EQ(linesOf("MuteSound").size(), 1u);
        }
        world.destroyNow(&play->object());
    }
    world.setTimeScale(1.0f);
}

// The click is heard on every action, then the action runs; an action whose target
// is unset ends after the click.
TEST_F(ZorButtonTest, EachActionClicksAndDoesItsOwnThing) {
    struct Case {
        ButtonType type;
        Lines heard;  // besides the announcements
    };
    const std::vector<Case> cases = {
        {ButtonType::EventGenerator, {"PlaySingleShotClip:Click"}},
        {ButtonType::OpenReview, {"PlaySingleShotClip:Click"}},
        {ButtonType::StopMusic, {"PlaySingleShotClip:Click", "MuteSound:"}},
        {ButtonType::StartMusic, {"PlaySingleShotClip:Click", "playSound:"}},
        {ButtonType::ZorActionScriptCall, {"PlaySingleShotClip:Click", "ZorActionCall:lift"}},
        {ButtonType::ZorTweenScriptCall, {"PlaySingleShotClip:Click", "ZorTweenCall:lift"}},
        {ButtonType::OpenUrl, {"PlaySingleShotClip:Click", "OpenMoreGames:"}},
        {ButtonType::TargetActiveOnly, {"PlaySingleShotClip:Click"}},
        {ButtonType::TargetActiveDeactiveParent, {"PlaySingleShotClip:Click"}},
        {ButtonType::ScriptActive, {"PlaySingleShotClip:Click"}},
        {ButtonType::LoadLevel, {"PlaySingleShotClip:Click"}},
        {static_cast<ButtonType>(21), {"PlaySingleShotClip:Click"}},
    };
    const std::string before = world.activeSceneName();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        bus->lines.clear();
        ZorButton* play = button("Play", c.type);
        play->zorActionScriptIDName = "lift";
        tap(kCentre);
        Lines heard;
        for (const std::string& line : bus->lines) {
            if (line.rfind("button", 0) != 0) heard.push_back(line);
        }
        EXPECT_EQ(heard, c.heard);
        EXPECT_EQ(world.time().timeScale, 1.0f);
        world.destroyNow(&play->object());
    }
    frames(3);
    EXPECT_EQ(world.activeSceneName(), before) << "a load with no scene named loads nothing";
}

TEST_F(ZorButtonTest, ActionsOnTargetsAndTime) {
    engine::SceneObject* shown = world.createObject("Shown");
    engine::SceneObject* hidden = world.createObject("Hidden");
    engine::Image* lamp = world.createObject("Lamp")->addComponent<engine::Image>();
    shown->setActive(false);
    struct Case {
        ButtonType type;
        bool shownActive, hiddenActive, lampEnabled;
        float timeScale;
    };
    // Each case starts from the state the one before left.
    const std::vector<Case> cases = {
        {ButtonType::TargetActiveOnly, true, true, true, 1.0f},
        {ButtonType::ScriptDisable, true, true, false, 1.0f},
        {ButtonType::ScriptActive, true, true, true, 1.0f},
        {ButtonType::TargetActiveDeactiveParent, true, false, true, 1.0f},
        {ButtonType::GamePaused, true, false, true, 0.0f},
        {ButtonType::Gameresumed, true, false, true, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        ZorButton* play = button("Play", c.type);
        play->ObjectToActivate = shown;
        play->ObjectToDeActivate = hidden;
        play->behaviour = lamp;
        tap(kCentre);
        EXPECT_EQ(shown->activeSelf(), c.shownActive);
        EXPECT_EQ(hidden->activeSelf(), c.hiddenActive);
        EXPECT_EQ(lamp->enabled(), c.lampEnabled);
        EXPECT_EQ(world.time().timeScale, c.timeScale);
        world.destroyNow(&play->object());
    }
}

// The setting actions write into the real store; text that is not a decimal
// number stores nothing.
TEST_F(ZorButtonTest, SettingActionsStoreTheirValue) {
    struct Case {
        ButtonType type;
        std::string text;
        bool stored;
    };
    const std::vector<Case> cases = {
        {ButtonType::SetPlayerPrefenceInt, "12", true},
        {ButtonType::SetPlayerPrefenceInt, "-3", true},
        {ButtonType::SetPlayerPrefenceInt, "12a", false},
        {ButtonType::SetPlayerPrefenceInt, "", false},
        {ButtonType::SetPlayerPrefenceInt, "99999999999", false},
        {ButtonType::SetPlayerPrefence, "desert02", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        store->deleteAll();
        ZorButton* play = button("Play", c.type);
        play->levelToLoad = c.text;
        tap(kCentre);
        EXPECT_EQ(store->hasKey("PlayerIndex"), c.stored);
        if (c.stored && c.type == ButtonType::SetPlayerPrefenceInt) {
            EXPECT_EQ(store->getInt("PlayerIndex", 0), std::stoi(c.text));
        }
        if (c.stored && c.type == ButtonType::SetPlayerPrefence) {
            EXPECT_EQ(store->getString("PlayerIndex", ""), c.text);
        }
        world.destroyNow(&play->object());
    }
}

// Link buttons open only what the program was given, each press once.
TEST_F(ZorButtonTest, LinksOpenOnlyConfiguredAddresses) {
    struct Case {
        ButtonType type;
        engine::Link link;
    };
    const std::vector<Case> cases = {
        {ButtonType::OpenUrl, engine::Link::DeveloperPage},
        {ButtonType::FbLike, engine::Link::SocialPage},
        {ButtonType::PramoteGame, engine::Link::SiblingGame},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        ZorButton* link = button("Link", c.type);
        link->levelToLoad = "https://scene.example/not-this";
        link->stringValue = "https://scene.example/nor-this";
        tap(kCentre);
        EXPECT_TRUE(platform.links.opened().empty()) << "no address given: nothing opens";

        platform.links.setAddress(c.link, "https://maker.example/page");
        tap(kCentre);
        EXPECT_EQ(platform.links.opened(), Lines{"https://maker.example/page"});
        platform.links.setAddress(c.link, "");
        tap(kCentre);
        EXPECT_EQ(platform.links.opened().size(), 1u);
        world.destroyNow(&link->object());
        platform.links.forgetOpened();
    }
}

// Enter (or the gamepad's A) on the selected button is a tap: a press and a release,
// announced to every listener, so buttons that act on release act for keys too.
TEST_F(ZorButtonTest, SubmitIsATapAnnouncedToEveryone) {
    ZorButton* onDown = button("Pause", ButtonType::StopMusic, {0.0f, 0.0f});
    onDown->selectedAction = ActionAt::OnDown;
    ZorButton* onUp = button("Resume", ButtonType::StartMusic, {0.0f, 200.0f});
    for (ZorButton* chosen : {onDown, onUp}) {
        chosen->select();
        key(engine::Key::Enter);
    }
    EXPECT_EQ(linesOf("MuteSound").size(), 1u);
    EXPECT_EQ(linesOf("playSound").size(), 1u);
    EXPECT_EQ(linesOf("buttonDown"), (Lines{"buttonDown:Pause", "buttonDown:Resume"}));
    EXPECT_EQ(linesOf("buttonUp"), (Lines{"buttonUp:Pause", "buttonUp:Resume"}));
}

// Scene files name the action and moment by name or by number; the scene buttons
// load scenes through the scene manager.
TEST_F(ZorButtonTest, SceneButtonsLoadScenes) {
    ASSERT_TRUE(scenes->loadNow("menu"));
    const engine::SceneObject& next = object("Canvas/Next");
    EXPECT_EQ(next.component<ZorButton>()->SelectedButtonType, ButtonType::LoadNextLevel);
    EXPECT_EQ(next.component<ZorButton>()->selectedAction, ActionAt::OnDown);

    frames(1);  // the SDK bridge starts
    press(kCentre + engine::Vec2{0.0f, -200.0f});
    ASSERT_TRUE(framesUntil([&] { return world.activeSceneName() == "desert01"; }, 30));
    release(kCentre);
    EXPECT_EQ(interstitials2(), 1) << "a scene button asks for the interstitial";

    ASSERT_TRUE(scenes->loadNow("menu"));
    tap(kCentre);
    EXPECT_TRUE(framesUntil([&] { return world.activeSceneName() == "desert01"; }, 30));
    EXPECT_EQ(interstitials2(), 2);
}

}  // namespace
}  // namespace menus_testing
