// The nitrous refill offered on the real in-level interface (the HUD's test level
// portarea02): the fail panel gives way to the offer from the fourth crash of a
// run, and the offer sells fuel for the car the player drives.

#include <gtest/gtest.h>

#include <string>

#include "core/SavedKeys.h"
#include "core/ZorEvents.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "menus/NitrousPurchase.h"
#include "ui/HudWorld.h"
#include "vehicle/Car.h"

namespace hud_testing {
namespace {

constexpr const char* kFailPanel = "InGameUI/GameFailMenu";
constexpr const char* kOffer = "InGameUI/NitrousBuyMenu";
constexpr const char* kBuy = "InGameUI/NitrousBuyMenu/Panel/BuyButton";
constexpr const char* kBar = "InGameUI/NitrousBuyMenu/Panel/Track/Fill";

class NitrousOffer : public HudWorld {
protected:
    void SetUp() override {
        load("portarea02");
        runFor(5.0);
        passCheckPoint("CHECKPOINT1");
    }
    // A crash, and the two seconds until its panel is up.
    void crash() {
        ZorEvents::ZorActionCall.raise("crashCar");
        runFor(2.1);
    }
    void click(const std::string& path) { object(path).component<engine::Button>()->click(); }
    void setCoins(int coins) { store->setInt(SavedKeys::TotalCurrency, coins); }
    int coins() const { return storedInt(std::string(SavedKeys::TotalCurrency)); }
    float bar() { return object(kBar).component<engine::Image>()->fillAmount; }
    // Up to the fourth crash of the run, with a continue after each of the first three.
    void crashFourTimes() {
        for (int i = 0; i < 3; ++i) {
            crash();
            click("InGameUI/GameFailMenu/Panel/ContinueButton");
        }
        crash();
    }
};

TEST_F(NitrousOffer, TheFourthCrashOfARunOffersNitrousInsteadOfTheFailPanel) {
    for (int crashes = 1; crashes <= 3; ++crashes) {
        crash();
        EXPECT_TRUE(isActive(kFailPanel)) << "crash " << crashes;
        EXPECT_FALSE(isActive(kOffer)) << "crash " << crashes;
        click("InGameUI/GameFailMenu/Panel/ContinueButton");
    }
    crash();
    EXPECT_TRUE(isActive(kOffer));
    EXPECT_FALSE(isActive(kFailPanel));
    EXPECT_FALSE(isActive("InGameUI/HudMenu"));
}

TEST_F(NitrousOffer, TheOffersContinueTakesTheCarBackToItsCheckpoint) {
    crashFourTimes();
    ASSERT_TRUE(isActive(kOffer));
    click("InGameUI/NitrousBuyMenu/Panel/ContinueButton");
    EXPECT_FALSE(isActive(kOffer));
    EXPECT_FALSE(isActive(kFailPanel));
    EXPECT_TRUE(isActive("InGameUI/HudMenu"));
    frames(1);
    EXPECT_EQ(car().currentState, PlayerStates::Alive);
}

TEST_F(NitrousOffer, ARefillNeedsMoreCoinsThanItCostsAndFillsThePlayersCar) {
    crashFourTimes();
    struct Case {
        int coins;
        int coinsAfter;
        float barAfter;
        float fuelAfter;
    };
    for (const Case& each : {Case{100, 100, 0.0f, 5.0f}, Case{101, 1, 0.1f, 100.0f}}) {
        SCOPED_TRACE(std::to_string(each.coins) + " coins");
        setCoins(each.coins);
        object(kBar).component<engine::Image>()->setFillAmount(0.0f);
        car().NitrousAmount = 5.0f;
        click(kBuy);
        EXPECT_EQ(coins(), each.coinsAfter);
        EXPECT_FLOAT_EQ(bar(), each.barAfter);
        EXPECT_FLOAT_EQ(car().NitrousAmount, each.fuelAfter);
        EXPECT_FALSE(isActive("InGameUI/NitrousBuyMenu/Panel/FullyCharged"));
    }
}

TEST_F(NitrousOffer, TenRefillsFillTheBar) {
    crashFourTimes();
    setCoins(5000);
    for (int buys = 1; buys <= 10; ++buys) {
        EXPECT_FALSE(isActive("InGameUI/NitrousBuyMenu/Panel/FullyCharged")) << buys;
        click(kBuy);
    }
    EXPECT_FLOAT_EQ(bar(), 1.0f);
    EXPECT_TRUE(isActive("InGameUI/NitrousBuyMenu/Panel/FullyCharged"));
    EXPECT_EQ(coins(), 5000 - 10 * 100);
}

TEST_F(NitrousOffer, ALevelWithARaycastCarRefillsThatCar) {
    crashFourTimes();
    auto* raycastCar = world->createObject("RaycastCar")->addComponent<Car>();
    // Only its tank matters here; it is not driven.
    raycastCar->setEnabled(false);
    car().NitrousAmount = 5.0f;
    setCoins(500);
    click(kBuy);
    EXPECT_FLOAT_EQ(raycastCar->NitrousAmount, NitrousPurchase::kRefill);
    EXPECT_FLOAT_EQ(car().NitrousAmount, 5.0f);
}

}  // namespace
}  // namespace hud_testing
