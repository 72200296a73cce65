// Where the game's screens ask for ads, as the desktop's simulated SDK receives
// them, and what the two video offers show while they wait.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "SdkWorld.h"
#include "core/TotalCurrency.h"
#include "engine/platform/SimulatedHost.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/EventSystem.h"
#include "sdk/PatchAd.h"
#include "sdk/WatchVideo.h"
#include "sdk/WatchVideoToGetcoins.h"
#include "sdk/setFirstSelectedObject.h"
#include "support/TemporaryFolder.h"
#include "ui/Zor_InGameUiController.h"

namespace sdktest {
namespace {

// The live bridge on the xiaomi channel against the simulated SDK, with a purse
// on a store in a temporary folder.
class PlacementWorld : public SdkPlayer {
public:
    // The store and the bridge are put into the world's services before the components are created
    // and the first frame runs, so both are in place when those start. The closing mark() drops
    // whatever the start itself called, and a test sees its own calls only.
    PlacementWorld() : host(world, xiaomi()) {
        store = engine::SettingsStore::open(folder / "settings.db");
        world.services().store = store.get();
        world.services().bridge = &host;
        world.addSystem(host);
        ads = world.createObject("Bridge")->addComponent<AdsMgr>();
        purse = world.createObject("Purse")->addComponent<TotalCurrency>();
        frames(1);
        mark();
    }

    // Static because the constructor's initializer list calls it while the members are still being
    // built.
    static engine::SimulatedHost::Options xiaomi() {
        engine::SimulatedHost::Options options;
        options.channel = "xiaomi";
        return options;
    }

    // Forget the calls so far: calls() holds only what comes after.
    void mark() { seen = host.calls().size(); }
    // Describes the calls since the last mark() as method and number, oldest first, so comparing
    // with a list checks order and count as well as content.
    std::vector<std::string> calls() const {
        std::vector<std::string> described;
        for (size_t i = seen; i < host.calls().size(); ++i)
            described.push_back(engine::describe(host.calls()[i]));
        return described;
    }

    // A panel carrying `T`, inactive until the test shows it.
    template <class T>
    T& panel(const std::string& name) {
        // The object is switched off before the component is added, so a test can set fields first
        // and choose the moment the panel is shown.
        engine::SceneObject* object = world.createObject(name);
        object->setActive(false);
        return *object->addComponent<T>();
    }

    // Declared before the store, so it is destroyed after it: the store closes its database while
    // the folder still exists.
    testing_support::TemporaryFolder folder;
    std::unique_ptr<engine::SettingsStore> store;
    engine::SimulatedHost host;
    AdsMgr* ads = nullptr;
    TotalCurrency* purse = nullptr;
    // Index into the host's call list of the first call that calls() reports.
    size_t seen = 0;
};

struct PlacementCase {
    const char* where;
    std::function<void(PlacementWorld&)> act;
    std::vector<std::string> sdkCalls;
};

TEST(AdPlacements, EachPlacementReachesTheSdkWithItsMethodAndNumber) {
    const std::vector<PlacementCase> cases = {
        {"bridge start, 3 s later",
         [](PlacementWorld& game) { game.runFor(3.1); },
         {"showWaterFallFloatIconAd(1400)", "showWaterFallBannerAd(1200)"}},
        {"patch panel with interstitial, shown then hidden",
         [](PlacementWorld& game) {
             PatchAd& patch = game.panel<PatchAd>("Panel");
             patch.object().setActive(true);
             patch.object().setActive(false);
         },
         {"showWaterFallPatchAd(10001)", "showWaterFallInterstitialAd(16)",
          "closeWaterFallPatchAd(10001)"}},
        {"patch panel without interstitial, shown then hidden",
         [](PlacementWorld& game) {
             PatchAd& patch = game.panel<PatchAd>("Panel");
             // Set before the panel is shown, as showing it is what sends the request. The flag
             // changes the patch ad's number too, 10002 in place of 10001, and hiding closes the
             // same number.
             patch.IsShowInster = false;
             patch.object().setActive(true);
             patch.object().setActive(false);
         },
         {"showWaterFallPatchAd(10002)", "closeWaterFallPatchAd(10002)"}},
        {"coins for a video",
         [](PlacementWorld& game) { game.panel<setFirstSelectedObject>("Shop").AddGold(); },
         {"showWaterFallRewardAd(101)"}},
        {"privacy agreement",
         [](PlacementWorld& game) { game.panel<setFirstSelectedObject>("Menu").showPri(0); },
         {"showPrivacyDialog(0)"}},
        {"age-rating notice",
         [](PlacementWorld& game) { game.panel<setFirstSelectedObject>("Menu").showPri(2); },
         {"showPrivacyDialog(2)"}},
        {"HUD pause, resume and continue",
         [](PlacementWorld& game) {
             // The HUD stays inactive and its handlers are called directly. All three ask for the
             // same number, so the list needs three equal entries to notice a missing one.
             auto& hud = game.panel<Zor_InGameUiController>("HUD");
             hud.OnGamePause();
             hud.onGameResume();
             hud.CheckPointButton();
         },
         {"showWaterFallInterstitialAd(17)", "showWaterFallInterstitialAd(17)",
          "showWaterFallInterstitialAd(17)"}},
    };
    for (const PlacementCase& placement : cases) {
        SCOPED_TRACE(placement.where);
        // A fresh world for each case keeps calls and running timers from leaking into the next.
        // Only the first case lets time pass, so the bridge's own ads at three seconds stay out of
        // the other lists.
        PlacementWorld game;
        placement.act(game);
        EXPECT_EQ(game.calls(), placement.sdkCalls);
    }
}

TEST(AdPlacements, TheCoinVideoPaysOnCompletionAndIgnoresPressesWhileItWaits) {
    PlacementWorld game;
    setFirstSelectedObject& shop = game.panel<setFirstSelectedObject>("Shop");
    const int before = TotalCurrency::getCurrencyCount(game.world);

    shop.AddGold();
    // Still before the video shows at half a second, so the second press meets a request that is
    // pending.
    game.runFor(0.2);
    shop.AddGold();  // within the cool-down and before the video ended
    EXPECT_EQ(game.calls(), std::vector<std::string>{"showWaterFallRewardAd(101)"});

    // The simulated video shows after half a second and plays for three.
    game.runFor(4.0);
    // 4.2 s have passed since the first press, beyond the 3.5 s the video needs. A single payment
    // of 100 shows that the ignored press earned nothing; the purse's own field must agree with
    // the count read through the world.
    EXPECT_EQ(TotalCurrency::getCurrencyCount(game.world), before + 100);
    EXPECT_EQ(game.purse->totalCurrency, before + 100);

    // The completion reopened the gate long before the cool-down's 10 s.
    game.mark();
    // The mark before this press also drops the float icon and banner calls the bridge makes at
    // three seconds, which fell within the wait. At 4.2 s the 10 s cool-down has not run out, so
    // only the completion can have let this press through.
    shop.AddGold();
    EXPECT_EQ(game.calls(), std::vector<std::string>{"showWaterFallRewardAd(101)"});
    game.runFor(4.0);
    EXPECT_EQ(TotalCurrency::getCurrencyCount(game.world), before + 200);
}

TEST(AdPlacements, AShopScreenGivesItsFirstControlTheFocus) {
    PlacementWorld game;
    auto* events = game.world.createObject("EventSystem")->addComponent<engine::EventSystem>();
    engine::SceneObject* play = game.world.createObject("PlayButton");
    setFirstSelectedObject& screen = game.panel<setFirstSelectedObject>("Screen");
    // The target is set while the screen is inactive; showing the screen is what moves the focus
    // to it.
    screen.objectToSelect = play;
    screen.object().setActive(true);
    EXPECT_EQ(events->selected(), play);
}

// The revive offer with a bar, a label and the panel that replaces it.
struct ReviveOffer {
    // Wires the offer while its panel is still inactive, so the countdown cannot start half set
    // up. WatchVideoMenu is the offer's own object, which is why the offer itself disappears when
    // time runs out. A timeCounter of 0.2 goes with a bar that fills in 1 / 0.2 = 5 seconds.
    explicit ReviveOffer(PlacementWorld& game) {
        engine::World& world = game.world;
        offer = &game.panel<WatchVideo>("WatchVideoMenu");
        offer->fillmage = world.createObject("Bar")->addComponent<engine::Image>();
        offer->CounterText = world.createObject("Counter")->addComponent<engine::Text>();
        gameEnd = world.createObject("GameEnd");
        gameEnd->setActive(false);
        offer->gameEnd = gameEnd;
        offer->WatchVideoMenu = &offer->object();
        offer->timeCounter = 0.2f;
    }
    std::string label() const { return offer->CounterText->text; }

    // Both pointers are borrowed from the game's world, so this struct must not outlive the
    // PlacementWorld it was built on.
    WatchVideo* offer = nullptr;
    engine::SceneObject* gameEnd = nullptr;
};

TEST(AdPlacements, TheReviveCountdownRunsFrom25To0InFiveSecondsAndStopsWhilePaused) {
    PlacementWorld game;
    ReviveOffer revive(game);
    revive.offer->object().setActive(true);
    game.frames(1);
    EXPECT_EQ(revive.label(), "25");

    // 12.5 left at half the bar: the label rounds to the even neighbour.
    game.world.setTimeScale(0.0f);
    // With game time stopped, frames still run: the label follows the new fill, 25 - 0.5 * 25 =
    // 12.5, shown as 12, while the bar itself does not move in three seconds.
    revive.offer->fillmage->setFillAmount(0.5f);
    game.runFor(3.0);
    EXPECT_EQ(revive.label(), "12");
    EXPECT_FLOAT_EQ(revive.offer->fillmage->fillAmount, 0.5f);

    // From empty again: the offer gives way to the game-end panel after 5 s.
    game.world.setTimeScale(1.0f);
    // Hiding and showing the offer starts the bar from empty. If it went on from half, it would be
    // full after 2.5 s and the check at 4.8 s would fail.
    revive.offer->object().setActive(false);
    revive.offer->object().setActive(true);
    game.runFor(4.8);
    EXPECT_TRUE(revive.offer->object().activeSelf());
    EXPECT_FALSE(revive.gameEnd->activeSelf());
    // 4.8 + 0.4 = 5.2 s, so the two checks bracket the five-second end without relying on an exact
    // frame.
    game.runFor(0.4);
    EXPECT_FALSE(revive.offer->object().activeSelf());
    EXPECT_TRUE(revive.gameEnd->activeSelf());
    EXPECT_EQ(revive.label(), "0");
}

TEST(AdPlacements, TheCountdownLabelRoundsHalvesToEven) {
    // No world is needed, as countdownAt works from the fill it is given. The rows at 0.02, 0.5,
    // 0.9 and 0.98 give 24.5, 12.5, 2.5 and 0.5, whose even neighbours are 24, 12, 2 and 0;
    // rounding halves up would give 25, 13, 3 and 1.
    WatchVideo offer;
    const struct {
        float fill;
        float shown;
    } cases[] = {{0.0f, 25.0f}, {0.02f, 24.0f}, {0.5f, 12.0f},
                 {0.9f, 2.0f},  {0.98f, 0.0f},  {1.0f, 0.0f}};
    for (const auto& row : cases) EXPECT_EQ(offer.countdownAt(row.fill), row.shown) << row.fill;
}

TEST(AdPlacements, TheCoinOfferShowsTheNotAvailableButtonAsNoVideoIsEverReported) {
    PlacementWorld game;
    WatchVideoToGetcoins& offer = game.panel<WatchVideoToGetcoins>("CoinOffer");
    offer.AvailableBtn = game.world.createObject("Available");
    offer.NotAvailablebtn = game.world.createObject("NotAvailable");
    // The buttons start the opposite way round from what is expected, so showing the offer has to
    // switch both for the test to pass.
    offer.NotAvailablebtn->setActive(false);
    offer.object().setActive(true);
    EXPECT_FALSE(offer.AvailableBtn->activeSelf());
    EXPECT_TRUE(offer.NotAvailablebtn->activeSelf());
}

}  // namespace
}  // namespace sdktest
