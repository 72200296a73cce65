// The event bus: who hears a raise, in what order, with what payload, and the
// menu loads.

#include <functional>

#include "GameCoreWorld.h"
#include "core/ZorEvents.h"

using core_testing::EventRecorder;
using core_testing::GameCoreWorld;
using core_testing::heard;
using Lines = std::vector<std::string>;

namespace {

// A listener subscribed by hand, with an optional action run when it hears.
class Ear : public engine::Behaviour {
public:
    // The name is written before the action runs, so lines from a raise made inside the action
    // come after this listener's own line.
    void Heard(const Sender&) {
        heard().push_back(name());
        if (whenHeard) whenHeard();
    }
    void Other(const Sender&) { heard().push_back(name() + ":other"); }
    std::function<void()> whenHeard;
};

class EventBus : public GameCoreWorld {
protected:
    // The object's name is also the line the ear writes to the log, so each ear in a test needs
    // its own.
    Ear& ear(const std::string& name) { return *world.createObject(name)->addComponent<Ear>(); }
};

TEST_F(EventBus, AListenerThatSwitchesItselfOffMidRaiseStillLetsEveryOtherListenerHear) {
    ASSERT_TRUE(scenes.loadNow("listeners"));
    // First goes inactive inside its own handler, so its onDisable unsubscribes while the raise is
    // still under way. Second, next in the list, must not be skipped because of that.
    ZorEvents::OnGameEnd.raise();
    EXPECT_EQ(heard(), (Lines{"First:end", "Second:end", "Third:end"}));

    heard().clear();
    ZorEvents::OnGameEnd.raise();
    EXPECT_EQ(heard(), (Lines{"Second:end", "Third:end"})) << "the switched-off listener is gone";
}

TEST_F(EventBus, AListenerSwitchedOffAndOnAgainIsRegisteredOnce) {
    ASSERT_TRUE(scenes.loadNow("listeners"));
    auto* recorder = object("Second").component<EventRecorder>();
    // Two routes lead to the same pair of calls: the component's own enabled flag here, the whole
    // object's active flag below. Each must end in one onDisable and one onEnable; a missed
    // unsubscribe would show up as a second line and a handler count above 3.
    recorder->setEnabled(false);
    recorder->setEnabled(true);
    // Coming back puts a listener at the end of the list. Second returns first and Third after it,
    // so the order heard below is First, Second, Third again.
    object("Third").setActive(false);
    object("Third").setActive(true);

    ZorEvents::OnGameStart.raise();
    EXPECT_EQ(heard(), (Lines{"First:start", "Second:start", "Third:start"}));
    EXPECT_EQ(ZorEvents::OnGameStart.handlerCount(), 3);
}

TEST_F(EventBus, ScriptCallsReachExactNameListenersOnlyOnAnExactMatch) {
    ASSERT_TRUE(scenes.loadNow("listeners"));
    // First and Third run the script "crashCar", Second runs "OpenGate"; every
    // recorder also reacts to any name containing "crashCar", as the HUD does.
    const struct {
        // "crashCarIntoWater" contains the script name without being equal to it, so only the
        // crash lines appear. "crashcar" differs in case and matches neither test, and a number
        // has no text to compare.
        Sender sender;
        Lines expected;
    } cases[] = {
        {"crashCar",
         {"First:runs script", "First:crash", "Second:crash", "Third:runs script", "Third:crash"}},
        {"crashCarIntoWater", {"First:crash", "Second:crash", "Third:crash"}},
        {"OpenGate", {"Second:runs script"}},
        {"crashcar", {}},
        {"", {}},
        {int32_t{5}, {}},
        {Sender{}, {}},
    };
    for (const auto& c : cases) {
        // The log keeps growing across raises, so it is emptied for each case; otherwise the lines
        // of the case before would be compared too.
        heard().clear();
        ZorEvents::ZorActionCall.raise(c.sender);
        EXPECT_EQ(heard(), c.expected) << "sender " << c.sender.text().value_or("(not a name)");
    }
}

TEST_F(EventBus, ListenersReadThePayloadByItsTypeAndIgnoreAnyOther) {
    ASSERT_TRUE(scenes.loadNow("listeners"));
    const struct {
        // Only an int32_t counts as coins: 2.5f is not rounded and the text "3" is not parsed, so
        // neither adds a line.
        Sender sender;
        Lines expected;
    } cases[] = {
        {int32_t{3}, {"First:coins 3", "Second:coins 3", "Third:coins 3"}},
        {2.5f, {}},
        {"3", {}},
        {Sender{}, {}},
    };
    for (const auto& c : cases) {
        heard().clear();
        ZorEvents::AddCoins.raise(c.sender);
        EXPECT_EQ(heard(), c.expected);
    }
}

TEST_F(EventBus, UnsubscribingRemovesTheMostRecentEqualRegistrationOnly) {
    GameEvent event;
    Ear& a = ear("A");
    Ear& b = ear("B");
    event.subscribe<&Ear::Heard>(a);
    event.subscribe<&Ear::Heard>(b);
    event.subscribe<&Ear::Heard>(a);

    // The list is A, B, A at this point. Removing the last A leaves A, B, while removing the first
    // would leave B, A, so the order heard tells the two apart.
    event.unsubscribe<&Ear::Heard>(a);
    event.unsubscribe<&Ear::Other>(a);  // never registered: nothing changes
    event.raise();
    EXPECT_EQ(heard(), (Lines{"A", "B"})) << "the later registration of A went, not the first";

    heard().clear();
    event.unsubscribe<&Ear::Heard>(b);
    event.raise();
    EXPECT_EQ(heard(), (Lines{"A"}));
}

TEST_F(EventBus, ChangesDuringARaiseCountFromTheNextRaise) {
    GameEvent event;
    Ear& a = ear("A");
    Ear& b = ear("B");
    Ear& c = ear("C");
    // Runs in the middle of the first raise, whose list is A, C. That raise must still call C,
    // although it has just been unsubscribed, and must not call B, which has just been added. The
    // second raise then sees A, B.
    a.whenHeard = [&] {
        event.subscribe<&Ear::Heard>(b);
        event.unsubscribe<&Ear::Heard>(c);
        a.whenHeard = nullptr;
    };
    event.subscribe<&Ear::Heard>(a);
    event.subscribe<&Ear::Heard>(c);

    event.raise();
    EXPECT_EQ(heard(), (Lines{"A", "C"}));
    heard().clear();
    event.raise();
    EXPECT_EQ(heard(), (Lines{"A", "B"}));
}

TEST_F(EventBus, ARaiseFromInsideAHandlerRunsWholeAndTheOuterRaiseCarriesOn) {
    GameEvent event;
    Ear& a = ear("A");
    Ear& b = ear("B");
    Ear& c = ear("C");
    int depth = 0;
    // Each nested raise first swaps B for C (or back), so every level sees a
    // different list; each must still call the handlers of its own start.
    a.whenHeard = [&] {
        if (depth == 2) return;
        ++depth;
        if (depth == 1) {
            event.unsubscribe<&Ear::Heard>(b);
            event.subscribe<&Ear::Heard>(c);
        } else {
            event.unsubscribe<&Ear::Heard>(c);
            event.subscribe<&Ear::Heard>(b);
        }
        event.raise();
    };
    event.subscribe<&Ear::Heard>(a);
    event.subscribe<&Ear::Heard>(b);

    event.raise();
    // The outer raise starts with A, B. Its A swaps in C and raises A, C; that A swaps B back and
    // raises A, B, where depth 2 ends the nesting. The innermost raise finishes with B, the middle
    // one with C and the outer one with B.
    EXPECT_EQ(heard(), (Lines{"A", "A", "A", "B", "C", "B"}));
    heard().clear();
    // Depth is still 2, so A's action returns at once and this is a plain raise over the final
    // list A, B.
    event.raise();
    EXPECT_EQ(heard(), (Lines{"A", "B"}));
}

TEST_F(EventBus, AHandlerWhoseBehaviourWasDestroyedIsNeverCalled) {
    GameEvent event;
    Ear& kept = ear("Kept");
    Ear& leaky = ear("Leaky");  // never unsubscribes
    event.subscribe<&Ear::Heard>(leaky);
    event.subscribe<&Ear::Heard>(kept);
    // Leaky is first in the list, so the raise has to get past the destroyed listener to reach
    // Kept, and the count must leave it out.
    world.destroyNow(&leaky.object());

    event.raise();
    EXPECT_EQ(heard(), (Lines{"Kept"}));
    EXPECT_EQ(event.handlerCount(), 1);
}

TEST_F(EventBus, LeavingASceneLeavesNoHandlerOfItRegistered) {
    ASSERT_TRUE(scenes.loadNow("desert01"));
    EXPECT_EQ(ZorEvents::OnGameEnd.handlerCount(), 2) << "the controller and the listener";
    ASSERT_TRUE(scenes.loadNow("menu"));
    // These events are shared by every scene and outlive a load, so the level's listeners have to
    // leave the list when their scene goes.
    EXPECT_EQ(ZorEvents::OnGameEnd.handlerCount(), 0);
    EXPECT_EQ(ZorEvents::StopLoopSound.handlerCount(), 0);
}

TEST_F(EventBus, MenuLoadsSetThePageBeforeTheMenuSceneLoadsOnTheNextFrame) {
    const struct {
        void (*load)(engine::World&);
        MainMenuMode page;
    } cases[] = {
        {&ZorEvents::LoadCarMenu, MainMenuMode::CarSelectionMode},
        {&ZorEvents::LoadLevelMenu, MainMenuMode::LevelMode},
        {&ZorEvents::LoadPlayMenu, MainMenuMode::NormalMode},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(scenes.loadNow("desert01"));
        // Starts from a page other than the expected one, so the check below passes only if the
        // load call really sets it.
        ZorEvents::mainMenuMode =
            MainMenuMode::LevelMode == c.page ? MainMenuMode::NormalMode : MainMenuMode::LevelMode;
        c.load(world);
        EXPECT_EQ(ZorEvents::mainMenuMode, c.page);
        EXPECT_EQ(world.activeSceneName(), "desert01") << "the load waits for the next frame";
        frames(1);
        EXPECT_EQ(world.activeSceneName(), "menu");
        EXPECT_EQ(world.activeSceneBuildIndex(), 1);
    }
}

TEST_F(EventBus, AMenuLoadWithoutSceneManagerOnlySetsThePage) {
    // This world has no scene manager among its services, unlike the fixture's own. The frame that
    // follows shows that the menu load leaves nothing behind that would need one.
    engine::World bare(registry);
    ZorEvents::LoadCarMenu(bare);
    bare.runFrame(1.0f / 30.0f);
    EXPECT_EQ(ZorEvents::mainMenuMode, MainMenuMode::CarSelectionMode);
}

}  // namespace
