// The in-play screen: readouts, power-ups, nitrous, the crash and continue flow,
// pausing, the level end and the level music.

#include <algorithm>

#include "core/CountDown.h"
#include "core/ZorEvents.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "ui/HudWorld.h"
#include "ui/Zor_InGameUiController.h"
#include "vehicle/Car.h"

namespace hud_testing {
namespace {

// Every test starts in portarea02 with its first frame already run. The helpers read what the
// controller did: a gauge through its image, the SDK requests through the recording bridge.
class Hud : public HudWorld {
protected:
    // The load sits here and not in a constructor because a fatal failure in SetUp makes gtest
    // skip the test body, so no test runs on a scene that failed to load.
    void SetUp() override { load("portarea02"); }
    float fill(const std::string& path) {
        return object(path).component<engine::Image>()->fillAmount;
    }
    // Compares whole descriptions, argument included, so the same call with another number is not
    // counted. The count starts from the last load, which clears the recorded calls. The local
    // copy keeps begin and end on one sequence.
    int interstitialRequests() {
        const auto calls = bridge->describedCalls();
        return static_cast<int>(
            std::count(calls.begin(), calls.end(), "showWaterFallInterstitialAd(17)"));
    }
};

// The count field changes inside the raise, while the text catches up frame by frame. That is why
// the text must still read "0" after the first frame.
TEST_F(Hud, ACoinPickupCountsUpOnScreenOverAFewFramesWhileTheCountIsAtOnce) {
    ZorEvents::AddCoins.raise(1);
    EXPECT_EQ(hud().collectedCoins, 1);
    frames(1);
    EXPECT_EQ(textOf("InGameUI/HudMenu/CoinPanel/Value"), "0");
    // Starts at 1 because the frame above already belongs to the count-up.
    int framesTaken = 1;
    // The cap of 30 frames ends the loop if the text never gets to "1"; the check after it then
    // fails instead of the test hanging.
    while (textOf("InGameUI/HudMenu/CoinPanel/Value") != "1" && framesTaken < 30) {
        frames(1);
        ++framesTaken;
    }
    EXPECT_EQ(textOf("InGameUI/HudMenu/CoinPanel/Value"), "1");
    // Eight frames of 1/30 s are about 0.27 s.
    EXPECT_LE(framesTaken, 8);
}

// A loss is taken off the count at once, 40 - 15 = 25, but the shown value never runs backwards:
// text and tempScore both stay at 40.
TEST_F(Hud, ReadoutsOnlyCountUp) {
    ZorEvents::AddScore.raise(40);
    ZorEvents::AddDistance.raise(12);
    runFor(2.0);
    EXPECT_EQ(textOf("InGameUI/HudMenu/ScorePanel/Value"), "40");
    EXPECT_EQ(textOf("InGameUI/HudMenu/DistancePanel/Value"), "12m");
    ZorEvents::AddScore.raise(-15);
    runFor(1.0);
    EXPECT_EQ(hud().IngameScoreCount, 25);
    EXPECT_EQ(textOf("InGameUI/HudMenu/ScorePanel/Value"), "40");
    EXPECT_FLOAT_EQ(hud().tempScore, 40.0f);
}

// With the time scale at 0 runFor still runs its 30 frames, since it measures unscaled time. The
// text staying at "0" therefore shows that the count-up moves on scaled time, not once per frame.
TEST_F(Hud, AReadoutStandsStillWhilePaused) {
    ZorEvents::AddScore.raise(500);
    world->setTimeScale(0.0f);
    runFor(1.0);
    EXPECT_EQ(textOf("InGameUI/HudMenu/ScorePanel/Value"), "0");
    world->setTimeScale(1.0f);
    runFor(3.0);
    EXPECT_EQ(textOf("InGameUI/HudMenu/ScorePanel/Value"), "500");
}

// The gauge is the time left over the pickup's length: 4 s into a 10 s shield leaves 6 / 10 = 0.6.
// A second pickup starts again from full and does not add to what is left.
TEST_F(Hud, ASecondShieldRestartsTheGaugeAndKeepsTheIndicatorUpUntilItRunsOut) {
    EXPECT_FALSE(isActive("InGameUI/HudMenu/ShieldTimer"));
    ZorEvents::OnPlayerShieldPickup.raise(10);
    EXPECT_TRUE(isActive("InGameUI/HudMenu/ShieldTimer"));
    runFor(4.0);
    EXPECT_NEAR(fill("InGameUI/HudMenu/ShieldTimer/Fill"), 0.6f, 0.02f);
    ZorEvents::OnPlayerShieldPickup.raise(10);
    frames(1);
    EXPECT_NEAR(fill("InGameUI/HudMenu/ShieldTimer/Fill"), 1.0f, 0.01f);
    // The first pickup would have run out here: the second one still holds the shield.
    runFor(6.5);
    // About 10.5 s after the first pickup and 6.5 s after the second: 3.5 / 10 = 0.35 is left. A
    // timer still running from the first pickup would have hidden the indicator by now.
    EXPECT_TRUE(isActive("InGameUI/HudMenu/ShieldTimer"));
    EXPECT_NEAR(fill("InGameUI/HudMenu/ShieldTimer/Fill"), 0.35f, 0.02f);
    // Brings the second shield to just over 10 s, so the indicator must be gone.
    runFor(3.6);
    EXPECT_FALSE(isActive("InGameUI/HudMenu/ShieldTimer"));
    EXPECT_FALSE(isActive("InGameUI/HudMenu/MagnetTimer"));
}

// The limit is strict: exactly 1.0 hides the control and 1.01 shows it. Without nitrous even a
// full 100 keeps it hidden.
TEST_F(Hud, TheNitrousControlShowsOnlyWithNitrousAndMoreThanOneUnitOfFuel) {
    struct Case {
        bool hasNitrous;
        float fuel;
        bool shown;
    };
    for (const Case& each :
         {Case{true, 1.0f, false}, Case{true, 1.01f, true}, Case{false, 100.0f, false},
          Case{true, 100.0f, true}, Case{true, 0.0f, false}}) {
        ZorEvents::hasNitrous = each.hasNitrous;
        car().NitrousAmount = each.fuel;
        frames(1);
        EXPECT_EQ(isActive("InGameUI/HudMenu/Nitrous"), each.shown)
            << each.hasNitrous << " " << each.fuel;
    }
    // The last case left the control hidden, and no frame runs before the check: the event sets
    // the gauge directly, shown or not.
    ZorEvents::UpdateNitrous.raise(0.25f);
    EXPECT_FLOAT_EQ(fill("InGameUI/HudMenu/Nitrous/Track/Fill"), 0.25f);
}

// The buggy's nitrous comes from a pickup on the course, not from the shop's flag on
// the bus; and its wreck, which it reports as the end of its run, is no finish.
TEST_F(Hud, WithTheBuggyTheNitrousControlFollowsItsPickupAndItsWreckIsNoFinish) {
    // The scene's own car is switched off and the controller pointed at the buggy, so that the
    // buggy's fuel and pickup flag decide what is shown.
    object("Car").setActive(false);
    engine::SceneObject* buggy = world->createObject("Buggy");
    buggy->setTag("Player");
    Car* car = buggy->addComponent<Car>();
    hud().carUserScript = car;
    struct Case {
        bool busFlag;
        bool pickedUp;
        float fuel;
        bool shown;
    };
    // The first two cases set the flags against each other: the pickup alone shows the control,
    // the bus flag alone does not. The third has the pickup but only 0.5 units of fuel.
    for (const Case& each : {Case{false, true, 1000.0f, true}, Case{true, false, 1000.0f, false},
                             Case{false, true, 0.5f, false}, Case{false, false, 1000.0f, false}}) {
        ZorEvents::hasNitrous = each.busFlag;
        Car::hasNitrous = each.pickedUp;
        car->NitrousAmount = each.fuel;
        frames(1);
        EXPECT_EQ(isActive("InGameUI/HudMenu/Nitrous"), each.shown)
            << each.busFlag << " " << each.pickedUp << " " << each.fuel;
    }
    // This flag is static and the fixture's constructor does not reset it, so it would carry over
    // into later tests of the same process.
    Car::hasNitrous = false;

    // The state has to be Dead before the event is raised, as it is what tells a wreck from a
    // finish.
    car->setLifeState(PlayerStates::Dead);
    ZorEvents::OnGameEnd.raise();
    frames(1);
    EXPECT_FALSE(isActive("InGameUI/GameEndMenu")) << "the wreck got the level-complete panel";
}

// The name only has to contain "crashCar", in that exact case: "bomb_crashCar_3" wrecks the car
// and "CrashCar" does not.
TEST_F(Hud, OnlyAScriptCallNamingCrashCarCountsAsACrash) {
    struct Case {
        const char* name;
        bool crash;
    };
    for (const Case& each : {Case{"crashCar", true}, Case{"bomb_crashCar_3", true},
                             Case{"CrashCar", false}, Case{"openDoor", false}}) {
        // A fresh scene and an empty sound list for each case; otherwise the wreck and the stopped
        // music of one case would pass for the next one's.
        load("portarea02");
        heard().clear();
        ZorEvents::ZorActionCall.raise(each.name);
        EXPECT_EQ(car().currentState == PlayerStates::Dead, each.crash) << each.name;
        runFor(2.1);
        EXPECT_EQ(isActive("InGameUI/GameFailMenu"), each.crash) << each.name;
        EXPECT_EQ(wasHeard("StopLoopSound:PortAreaMusic"), each.crash) << each.name;
    }
}

// The delay runs on scaled time. 1.0 s before the pause and 0.9 s after it make 1.9 s, too early;
// the 5 s spent paused do not count, and 0.2 s more reaches 2.1 s.
TEST_F(Hud, TheFailPanelComesTwoSecondsAfterTheCrashWithTheBlurAndPausingHoldsIt) {
    ZorEvents::ZorActionCall.raise("crashCar");
    runFor(1.0);
    world->setTimeScale(0.0f);
    runFor(5.0);
    EXPECT_FALSE(isActive("InGameUI/GameFailMenu"));
    world->setTimeScale(1.0f);
    runFor(0.9);
    EXPECT_FALSE(isActive("InGameUI/GameFailMenu"));
    runFor(0.2);
    EXPECT_TRUE(isActive("InGameUI/GameFailMenu"));
    EXPECT_TRUE(object("Main Camera").component<engine::BlurEffect>()->enabled());
    // Both loops are stopped whichever the level plays. The search wants the two lines next to
    // each other and in this order, with anything before or after them.
    const std::vector<std::string> stops{"StopLoopSound:BG_MUSIC", "StopLoopSound:PortAreaMusic"};
    EXPECT_TRUE(std::search(heard().begin(), heard().end(), stops.begin(), stops.end()) !=
                heard().end());
}

// No frame runs after the click, so the request, the move, the revival, the panels and the blur
// must all be done within it.
TEST_F(Hud, ContinueAsksForTheSecondInterstitialThenPutsTheCarBack) {
    passCheckPoint("CHECKPOINT1");
    ZorEvents::ZorActionCall.raise("crashCar");
    runFor(2.1);
    object("InGameUI/GameFailMenu/Panel/ContinueButton").component<engine::Button>()->click();
    EXPECT_EQ(interstitialRequests(), 1);
    const engine::Vec3 carAt = car().transform().worldPosition();
    EXPECT_NEAR(carAt.x, 80.0f, 1e-4f);
    EXPECT_NEAR(carAt.y, 1.2f, 1e-4f);
    EXPECT_EQ(car().currentState, PlayerStates::Alive);
    EXPECT_FALSE(isActive("InGameUI/GameFailMenu"));
    EXPECT_TRUE(isActive("InGameUI/HudMenu"));
    EXPECT_TRUE(car().enabled());
    EXPECT_FALSE(object("Main Camera").component<engine::BlurEffect>()->enabled());
}

// No frame runs between the clicks and the checks: each button sets the time scale, the panels and
// the blur at once.
TEST_F(Hud, PauseAndResumeBlurTheCourseAndStopTheClock) {
    runFor(5.0);  // past the count-down, so the pause button is up
    ASSERT_TRUE(isActive("InGameUI/HudMenu"));
    object("InGameUI/HudMenu/PauseButton").component<engine::Button>()->click();
    EXPECT_EQ(world->time().timeScale, 0.0f);
    EXPECT_TRUE(isActive("InGameUI/ResumeMenu"));
    EXPECT_FALSE(isActive("InGameUI/HudMenu"));
    EXPECT_TRUE(object("Main Camera").component<engine::BlurEffect>()->enabled());
    object("InGameUI/ResumeMenu/Panel/ResumeButton").component<engine::Button>()->click();
    EXPECT_EQ(world->time().timeScale, 1.0f);
    EXPECT_FALSE(isActive("InGameUI/ResumeMenu"));
    EXPECT_TRUE(isActive("InGameUI/HudMenu"));
    EXPECT_FALSE(object("Main Camera").component<engine::BlurEffect>()->enabled());
    // Two requests over the pause and the resume together; the count is read only here, so the
    // test does not say how they are split.
    EXPECT_EQ(interstitialRequests(), 2);
}

// The end is handled inside the raise: applause, panels and stored values are checked before
// another frame. The victory music waits 3 s of scaled time: 2.0 + 0.9 = 2.9 s is too early, 3.1 s
// is enough, and the 4 s paused do not count.
TEST_F(Hud, TheLevelEndStoresTheRunAndShowsTheScorecardAndTheVictoryMusicWaitsThroughAPause) {
    ZorEvents::AddCoins.raise(3);
    ZorEvents::AddScore.raise(120);
    ZorEvents::OnGameEnd.raise();
    EXPECT_TRUE(wasHeard("PlaySingleShotClip:Claps"));
    EXPECT_FALSE(isActive("InGameUI/HudMenu"));
    EXPECT_TRUE(isActive("InGameUI/GameEndMenu"));
    EXPECT_EQ(storedInt("CollectedCoins"), 3);
    EXPECT_EQ(storedInt("InGameScore"), 120);
    // The fallback of -1 tells a stored distance of 0 from a key that was never written.
    EXPECT_FLOAT_EQ(store->getFloat("DistanceTravelled", -1.0f), 0.0f);
    runFor(2.0);
    world->setTimeScale(0.0f);
    runFor(4.0);
    EXPECT_FALSE(wasHeard("PlayLoopSound:GameWin"));
    world->setTimeScale(1.0f);
    runFor(0.9);
    EXPECT_FALSE(wasHeard("PlayLoopSound:GameWin"));
    runFor(0.2);
    EXPECT_TRUE(wasHeard("PlayLoopSound:GameWin"));
}

// Once the fail panel is up the run is lost, so a finish must leave no trace. The keys themselves
// are checked, because a stored 0 would be a trace too.
TEST_F(Hud, ALevelEndWhileTheFailPanelIsUpDoesNothing) {
    ZorEvents::AddCoins.raise(2);
    ZorEvents::ZorActionCall.raise("crashCar");
    runFor(2.1);
    ZorEvents::OnGameEnd.raise();
    EXPECT_FALSE(wasHeard("PlaySingleShotClip:Claps"));
    EXPECT_FALSE(isActive("InGameUI/GameEndMenu"));
    EXPECT_FALSE(storeHas("CollectedCoins"));
    EXPECT_FALSE(storeHas("InGameScore"));
    EXPECT_FALSE(storeHas("DistanceTravelled"));
}

// Runs no frame of its own: all this must hold after the single frame that load ran.
TEST_F(Hud, TheFirstFramePublishesTheControllerHidesThePausePanelAndHoldsTheCar) {
    EXPECT_EQ(Zor_InGameUiController::Static(*world), &hud());
    EXPECT_FALSE(isActive("InGameUI/ResumeMenu"));
    EXPECT_FALSE(car().enabled());
    EXPECT_EQ(ZorEvents::currentGameLevel, "portarea02");
}

TEST_F(Hud, DesertLevelsPlayTheDesertMusicAndTheOthersThePortMusic) {
    struct Case {
        const char* scene;
        const char* music;
    };
    for (const Case& each : {Case{"portarea02", "PlayLoopSound:PortAreaMusic"},
                             Case{"desert05", "PlayLoopSound:BG_MUSIC"}}) {
        heard().clear();
        // Not the load helper, which would run the first frame, where the music starts, before a
        // listener could be added.
        ASSERT_TRUE(scenes->loadNow(each.scene));
        // Without a listener nothing is written down, while a second one would note each sound
        // twice.
        if (world->findComponent<BusListener>() == nullptr)
            world->createObject("Listener")->addComponent<BusListener>();
        frames(1);
        EXPECT_TRUE(wasHeard(each.music)) << each.scene;
    }
}

// The test level has no follow camera, so no hand-over to wait for.
TEST_F(Hud, WithoutAFollowCameraTheCountDownStepsOnceASecondThenShowsTheHud) {
    EXPECT_TRUE(isActive("InGameUI/CountDown/Three"));
    EXPECT_FALSE(isActive("InGameUI/HudMenu"));
    // The extra 0.05 s keeps this and the later checks just past each whole-second step instead of
    // on it. The steps add up to 4.65 s, which is why other tests run 5 s to get past the
    // count-down.
    runFor(1.05);
    EXPECT_TRUE(isActive("InGameUI/CountDown/Two"));
    runFor(1.0);
    EXPECT_TRUE(isActive("InGameUI/CountDown/One"));
    runFor(1.0);
    EXPECT_TRUE(isActive("InGameUI/CountDown/Go"));
    runFor(1.6);
    EXPECT_TRUE(isActive("InGameUI/HudMenu"));
    EXPECT_FALSE(isActive("InGameUI/CountDown"));
}

// The follow camera's hand-over enables the car in the middle of the count-down.
TEST_F(Hud, ACarHandedItsControlsDuringTheCountDownStandsUntilGo) {
    runFor(1.05);
    car().setEnabled(true);
    EXPECT_EQ(car().currentState, PlayerStates::Idle);
    // Brings the count-down to 2.95 s, just short of "go" at 3 s. The assert after it makes sure
    // the Idle check really falls before that point.
    runFor(1.9);
    ASSERT_FALSE(isActive("InGameUI/CountDown/Go"));
    EXPECT_EQ(car().currentState, PlayerStates::Idle);
    runFor(0.1);
    ASSERT_TRUE(isActive("InGameUI/CountDown/Go"));
    EXPECT_EQ(car().currentState, PlayerStates::Alive);
    // Enabled again after "go" (a continue), it is alive at once.
    car().setEnabled(false);
    // Wipes the Alive left from before, so the last check can only pass if enabling the car sets
    // it again.
    car().currentState = PlayerStates::None;
    car().setEnabled(true);
    EXPECT_EQ(car().currentState, PlayerStates::Alive);
}

// The fail panel after each crash of a run, a continue between them: the readouts
// never show through it, and after the finish no crash fails the run.
TEST_F(Hud, EveryCrashHidesTheReadoutsBehindTheFailPanelUntilTheFinish) {
    runFor(5.0);
    ASSERT_TRUE(isActive("InGameUI/HudMenu"));
    passCheckPoint("CHECKPOINT1");
    // The second round shows that a continue puts back enough for another crash to count. The
    // readouts go down in the crash itself, two seconds before the panel comes up.
    for (int crash = 1; crash <= 2; ++crash) {
        ZorEvents::ZorActionCall.raise("crashCar");
        EXPECT_FALSE(isActive("InGameUI/HudMenu")) << "crash " << crash;
        runFor(2.1);
        EXPECT_TRUE(isActive("InGameUI/GameFailMenu")) << "crash " << crash;
        EXPECT_FALSE(isActive("InGameUI/HudMenu")) << "crash " << crash;
        object("InGameUI/GameFailMenu/Panel/ContinueButton").component<engine::Button>()->click();
        EXPECT_TRUE(isActive("InGameUI/HudMenu")) << "crash " << crash;
    }
    // The car crosses the finish and ends the run itself in its next physics step.
    car().currentState = PlayerStates::Succeeded;
    frames(1);
    ASSERT_TRUE(isActive("InGameUI/GameEndMenu"));
    // Waits past the panel's delay as well, since a panel wrongly scheduled by this crash would
    // only show after two seconds.
    ZorEvents::ZorActionCall.raise("crashCar");
    runFor(2.1);
    EXPECT_FALSE(isActive("InGameUI/GameFailMenu"));
    EXPECT_TRUE(isActive("InGameUI/GameEndMenu"));
    EXPECT_NE(car().currentState, PlayerStates::Dead) << "the finished car was wrecked";
}

// The counterpart of a finish behind a fail panel: here the panel is only pending, so the finish
// wins and the panel must not appear when its time comes.
TEST_F(Hud, ACrashOvertakenByTheFinishNeverShowsItsFailPanel) {
    ZorEvents::ZorActionCall.raise("crashCar");
    ZorEvents::OnGameEnd.raise();  // before the panel's two seconds are up
    runFor(2.1);
    EXPECT_TRUE(isActive("InGameUI/GameEndMenu"));
    EXPECT_FALSE(isActive("InGameUI/GameFailMenu"));
}

}  // namespace
}  // namespace hud_testing
