// The level-complete scorecard: rating, coin readout, payout, best score and the
// level key; and the stars of a level button.

#include <cstdint>
#include <limits>

#include "core/Gamecontroller.h"
#include "core/ZorEvents.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "ui/GameEnd.h"
#include "ui/HudWorld.h"
#include "ui/StarRating.h"
#include "ui/Zor_InGameUiController.h"
#include "ui/starDisplayer.h"

namespace hud_testing {
namespace {

// The cases sit close around the two thresholds. 24/50 (48%) and 49/100 stay at one star while
// 10/20 reaches two; 44/50 (88%) stays at two while 179/200 (89.5%) already gets three. An empty
// run still earns one star, and a level of 0 coins earns three.
TEST(StarRating, TheShareOfTheLevelsCoinsGivesTheStars) {
    struct Case {
        int taken, total, stars;
    };
    for (const Case& each :
         {Case{10, 20, 2}, Case{9, 10, 3}, Case{44, 50, 2}, Case{24, 50, 1}, Case{49, 100, 1},
          Case{0, 20, 1}, Case{20, 20, 3}, Case{0, 0, 3}, Case{1, 200, 1}, Case{179, 200, 3}}) {
        EXPECT_EQ(starsForRun(each.taken, each.total), each.stars)
            << each.taken << "/" << each.total;
    }
}

// Walks every count from none to all and compares each rating with the one before. Totals such as
// 7 and 33 give shares that fall between whole percents, where a rounding slip would show as a
// drop.
TEST(StarRating, MoreCoinsNeverGiveFewerStars) {
    for (int total : {7, 10, 33, 50, 100}) {
        int last = 0;
        for (int taken = 0; taken <= total; ++taken) {
            EXPECT_GE(starsForRun(taken, total), last) << taken << "/" << total;
            last = starsForRun(taken, total);
        }
    }
}

// A level of `total` coins in which the car took `taken` and the HUD counted them.
class Scorecard : public HudWorld {
protected:
    // Plays a whole run in the order the scorecard depends on: the level is loaded, then filled
    // with coins, then given a frame, and the end is raised last, when coins and score are already
    // reported. A failed assertion in here leaves only this helper, not the test that called it.
    void finish(int taken, int total, int score = 0) {
        ASSERT_TRUE(scenes->loadNow("portarea02"));
        for (int i = 0; i < total; ++i) world->createObject("Coin")->setTag("Coin");
        frames(1);
        // The stored count and the HUD's count are fed separately, so both must get the same
        // number.
        store->setInt("TotalCoint", taken);
        ZorEvents::AddCoins.raise(taken);
        if (score != 0) ZorEvents::AddScore.raise(score);
        ZorEvents::OnGameEnd.raise();
    }
    // Frames until the buttons show; the purse must not change before.
    void untilButtons(int purseBefore) {
        // The purse is checked before each frame, so the payout may land in the very frame that
        // shows the buttons but in none before it. The limit of 300 frames turns buttons that
        // never come into a failure instead of an endless loop.
        for (int i = 0; i < 300 && !isActive("InGameUI/GameEndMenu/Panel/ButtonGroup"); ++i) {
            ASSERT_EQ(storedInt("TotalCurrency"), purseBefore)
                << "paid before the buttons, frame " << i;
            frames(1);
        }
        ASSERT_TRUE(isActive("InGameUI/GameEndMenu/Panel/ButtonGroup"));
    }
    // Counts the active stars without checking which ones they are, so a gap in the row would not
    // be noticed here.
    int starsShown() {
        int shown = 0;
        for (const char* star : {"Star1", "Star2", "Star3"})
            shown += isActive(std::string("InGameUI/GameEndMenu/Panel/Stars/") + star) ? 1 : 0;
        return shown;
    }
};

TEST_F(Scorecard, ARunIsRatedCountedUpAndPaidWhenTheButtonsAppear) {
    struct Case {
        int taken, total, stars;
    };
    for (const Case& each : {Case{10, 20, 2}, Case{9, 10, 3}, Case{24, 50, 1}}) {
        // The previous case paid into the same store, so the purse goes back to 100 each time.
        // With 10 coins taken, the balance must then read 110.
        store->setInt("TotalCurrency", 100);
        finish(each.taken, each.total);
        EXPECT_EQ(Gamecontroller::totalCoins, each.total);
        untilButtons(100);
        EXPECT_EQ(storedInt("TotalCurrency"), 100 + each.taken);
        EXPECT_EQ(storedInt("portarea02"), each.stars);
        EXPECT_EQ(starsShown(), each.stars);
        EXPECT_EQ(textOf("InGameUI/GameEndMenu/Panel/CoinInfo/Value"),
                  std::to_string(each.taken) + "/" + std::to_string(each.total));
        EXPECT_EQ(textOf("InGameUI/GameEndMenu/Panel/CurrencyGroup/Value"),
                  " " + std::to_string(each.taken) + "  ");
        EXPECT_EQ(scorecard().presentstate, scorecardstates::None);
        // Two more seconds with the buttons up would reveal a payout that repeats.
        runFor(2.0);
        EXPECT_EQ(storedInt("TotalCurrency"), 100 + each.taken) << "paid once";
    }
}

// Ten coins into a purse 3 short of the 32-bit maximum would overshoot it by 7, and a plain sum
// would overflow. The balance has to stop at the maximum, also when the purse starts there.
TEST_F(Scorecard, APayoutIntoAFullPurseStopsAtTheLargestBalance) {
    constexpr int32_t kMost = std::numeric_limits<int32_t>::max();
    for (const int32_t purse : {kMost, kMost - 3}) {
        store->setInt("TotalCurrency", purse);
        finish(10, 20);
        untilButtons(purse);
        EXPECT_EQ(storedInt("TotalCurrency"), kMost) << purse;
    }
}

TEST_F(Scorecard, TheRunsScoreIsCountedUpBeforeTheButtons) {
    struct Case {
        int score;
        const char* shown;
    };
    // For a score of 0, finish() raises no AddScore, so the group has to appear and read "0"
    // without ever hearing of a score.
    for (const Case& each : {Case{0, "0"}, Case{1250, "1250"}}) {
        store->setInt("TotalCurrency", 0);
        finish(5, 10, each.score);
        untilButtons(0);
        EXPECT_TRUE(isActive("InGameUI/GameEndMenu/Panel/ScoreGroup")) << each.score;
        EXPECT_EQ(textOf("InGameUI/GameEndMenu/Panel/ScoreGroup/Value"), each.shown);
    }
}

// Each look comes about 0.05 s after a step is due: nothing at 0.95 s, then one star at 1.05 s,
// two at 1.55 s and three at 2.05 s.
TEST_F(Scorecard, TheStarsComeHalfASecondApart) {
    finish(9, 10);
    runFor(0.95);  // the first step waits a second
    EXPECT_EQ(starsShown(), 0);
    runFor(0.1);
    EXPECT_EQ(starsShown(), 1);
    runFor(0.5);
    EXPECT_EQ(starsShown(), 2);
    runFor(0.5);
    EXPECT_EQ(starsShown(), 3);
}

// The two results are stored at different moments. The rating is written within a frame of the
// end, here replacing 1 with 3, while the coins wait for the buttons, so a scene change in between
// loses the 20 coins only.
TEST_F(Scorecard, LeavingBeforeTheButtonsPaysNothingButKeepsTheRating) {
    store->setInt("TotalCurrency", 40);
    store->setInt("portarea02", 1);
    finish(20, 20);
    frames(1);
    EXPECT_EQ(storedInt("portarea02"), 3);
    ASSERT_TRUE(scenes->loadNow("menu"));
    frames(2);
    EXPECT_EQ(storedInt("TotalCurrency"), 40);
    EXPECT_EQ(storedInt("portarea02"), 3);
}

TEST_F(Scorecard, AReplayThatRatesWorseOverwritesTheLevelsStars) {
    store->setInt("portarea02", 3);
    finish(24, 50);
    untilButtons(0);
    EXPECT_EQ(storedInt("portarea02"), 1);
}

TEST_F(Scorecard, OnlyABetterScoreIsANewBest) {
    struct Case {
        int best, score, after;
        bool newBest;
    };
    // A new best must be strictly higher: 50 against 50 changes nothing, 80 against 50 does. In
    // every case the target shown is the best after the run, so it is 80 for the second one.
    for (const Case& each : {Case{50, 50, 50, false}, Case{50, 80, 80, true},
                             Case{50, 20, 50, false}, Case{0, 10, 10, true}}) {
        store->setInt("BestScore", each.best);
        finish(0, 5, each.score);
        frames(1);
        EXPECT_EQ(storedInt("BestScore"), each.after) << each.best << " vs " << each.score;
        EXPECT_EQ(scorecard().isAchivedNewBest, each.newBest) << each.best << " vs " << each.score;
        EXPECT_FLOAT_EQ(scorecard().toreachBestScore, static_cast<float>(each.after));
    }
}

TEST_F(Scorecard, ARunWithoutCoinsShowsZeroAndLeavesThePurse) {
    store->setInt("TotalCurrency", 7);
    finish(0, 12);
    untilButtons(7);
    EXPECT_EQ(storedInt("TotalCurrency"), 7);
    EXPECT_EQ(textOf("InGameUI/GameEndMenu/Panel/CurrencyGroup/Value"), " 0  ");
    EXPECT_EQ(storedInt("portarea02"), 1);
}

TEST_F(Scorecard, ALevelWithoutCoinsEarnsThreeStars) {
    finish(0, 0);
    untilButtons(0);
    EXPECT_EQ(storedInt("portarea02"), 3);
    EXPECT_EQ(textOf("InGameUI/GameEndMenu/Panel/CoinInfo/Value"), "0/0");
}

// Five seconds is far more than the three stars need, so an empty row shows that the steps follow
// scaled time. Once the scale is back at 1, the same scorecard carries on and pays its 9 coins.
TEST_F(Scorecard, PausingHoldsTheScorecard) {
    finish(9, 10);
    world->setTimeScale(0.0f);
    runFor(5.0);
    EXPECT_EQ(starsShown(), 0);
    EXPECT_EQ(storedInt("TotalCurrency"), 0);
    world->setTimeScale(1.0f);
    untilButtons(0);
    EXPECT_EQ(storedInt("TotalCurrency"), 9);
}

// A level button with its star displayer, as the level page builds it.
class LevelButtonStars : public HudWorld {
protected:
    // Loads the menu afresh for each call, so use the returned displayer only until the next one.
    // The star list is filled before any frame runs, and "Unfilled Stars" is a sibling of "Stars"
    // because the displayer is expected to hide both.
    starDisplayer& button(const std::string& level, bool unlocked) {
        ASSERT_TRUE_OR_THROW(scenes->loadNow("menu"));
        engine::SceneObject* levelButton = world->createObject(level);
        levelButton->addComponent<engine::Button>()->interactable = unlocked;
        world->createObject("Unfilled Stars", &levelButton->transform());
        engine::SceneObject* shown = world->createObject("Stars", &levelButton->transform());
        auto* displayer = shown->addComponent<starDisplayer>();
        for (int i = 0; i < 3; ++i)
            displayer->stars.push_back(
                world->createObject("Star" + std::to_string(i + 1), &shown->transform()));
        return *displayer;
    }
    // GoogleTest's fatal assertions return without a value, so they cannot be used in button(),
    // which returns a reference. An exception ends the test instead.
    static void ASSERT_TRUE_OR_THROW(bool ok) {
        if (!ok) throw std::runtime_error("the menu scene did not load");
    }
    int filled(const starDisplayer& displayer) {
        int count = 0;
        // Looks at each star's own flag, not at whether its parents are active. That is why a
        // locked button with 2 stored stars still counts 2 although the whole row is hidden.
        for (const auto& star : displayer.stars) count += star->activeSelf() ? 1 : 0;
        return count;
    }
};

TEST_F(LevelButtonStars, AButtonShowsItsLevelsStoredStarsWhileUnlocked) {
    struct Case {
        int stored;
        bool unlocked;
        int filled;
        bool visible;
    };
    // A stored 7 fills just the three stars there are. The button is named "Desert04" but its
    // stars are stored under "desert04", so the key has to be the name in lower case.
    for (const Case& each : {Case{0, true, 0, true}, Case{2, true, 2, true}, Case{3, true, 3, true},
                             Case{7, true, 3, true}, Case{2, false, 2, false}}) {
        store->setInt("desert04", each.stored);
        starDisplayer& displayer = button("Desert04", each.unlocked);
        frames(1);
        EXPECT_EQ(displayer.playerPrefs, "desert04");
        EXPECT_EQ(filled(displayer), each.filled) << each.stored;
        EXPECT_EQ(displayer.object().activeSelf(), each.visible);
        EXPECT_EQ(object("Desert04/Unfilled Stars").activeSelf(), each.visible);
    }
}

}  // namespace
}  // namespace hud_testing
