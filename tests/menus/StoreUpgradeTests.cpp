// The store's upgrade items of tests/menus/data/shop/scenes/store.json: an engine item of
// three steps (200, 400, 800 coins) and a grip item of one (300), each with its own
// buy button.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/SavedKeys.h"
#include "menus/ShopWorld.h"

namespace shop_testing {
namespace {

// The fixture reads and writes the same saved values the shop uses, so a test sets up a purse and
// progress, presses a button by name and checks both the screen and what was stored.
class Store : public ShopWorld {
protected:
    // Both values are stored before the scene loads, so the items start from them. Every call sets
    // the engine steps too, so a count left from an earlier open is overwritten.
    void open(int coins, int engineSteps = 0) {
        storeInt(std::string(SavedKeys::TotalCurrency), coins);
        storeInt(std::string(SavedKeys::EngineUpgrade), engineSteps);
        load("store");
    }
    int coins() { return storedInt(std::string(SavedKeys::TotalCurrency)); }
    int engineSteps() { return storedInt(std::string(SavedKeys::EngineUpgrade)); }
    float engineBar() { return fillOf("Store/EngineUpgrade/Bar"); }
    std::string enginePrice() { return textOf("Store/EngineUpgrade/Price"); }
};

TEST_F(Store, EachBuyTakesThatStepsPriceAndMovesTheBarOn) {
    struct Step {
        int stepsAfter;
        float bar;
        const char* nextPrice;
        int coinsAfter;
    };
    // Before any buy: an empty bar and the first price.
    open(5000);
    EXPECT_FLOAT_EQ(engineBar(), 0.0f);
    EXPECT_EQ(enginePrice(), "200");
    // The rows run on one purse, each from the state the last press left: 5000 - 200 = 4800, then
    // - 400 = 4400, then - 800 = 3600. The bar is not in exact thirds; 1/3 would fail against
    // 0.34.
    const std::vector<Step> steps = {
        {1, 0.34f, "400", 4800},
        {2, 0.67f, "800", 4400},
        // Full: the price shown is the last one of the list.
        {3, 1.0f, "800", 3600},
    };
    for (const Step& each : steps) {
        SCOPED_TRACE("step " + std::to_string(each.stepsAfter));
        press("BUY_Engine");
        EXPECT_EQ(engineSteps(), each.stepsAfter);
        EXPECT_FLOAT_EQ(engineBar(), each.bar);
        EXPECT_EQ(enginePrice(), each.nextPrice);
        EXPECT_EQ(coins(), each.coinsAfter);
    }
    EXPECT_FALSE(isActive("Store/EngineUpgrade/BUY_Engine"));
    EXPECT_EQ(textOf("Store/EngineUpgrade/Done"), "MAX");
}

TEST_F(Store, AFullItemIgnoresPressesAndKeepsItsLastPrice) {
    // The item starts with all three steps stored, so this checks the full state on loading, not
    // only after a last buy.
    open(5000, 3);
    EXPECT_FLOAT_EQ(engineBar(), 1.0f);
    press("BUY_Engine");
    EXPECT_EQ(engineSteps(), 3);
    EXPECT_EQ(coins(), 5000);
    EXPECT_EQ(enginePrice(), "800");
    EXPECT_FALSE(isActive("Store/EngineUpgrade/BUY_Engine"));
}

TEST_F(Store, AStepThePurseCannotPayForOpensTheDialogAndSpendsNothing) {
    // One coin short: with one step owned, the next costs 400.
    open(399, 1);
    EXPECT_FLOAT_EQ(engineBar(), 0.34f);
    press("BUY_Engine");
    EXPECT_TRUE(isActive("NoCoins"));
    // The dialog takes the place of the shop and its back button, so neither can be pressed behind
    // it.
    EXPECT_FALSE(isActive("Store"));
    EXPECT_FALSE(isActive("BackButton"));
    EXPECT_EQ(engineSteps(), 1);
    EXPECT_EQ(coins(), 399);
}

TEST_F(Store, ABuyButtonBuysOnlyForTheItemItNames) {
    open(1000);
    press("BUY_Grip");
    EXPECT_EQ(storedInt(std::string(SavedKeys::GripUpgrade)), 1);
    EXPECT_FLOAT_EQ(fillOf("Store/GripUpgrade/Bar"), 1.0f);
    EXPECT_EQ(engineSteps(), 0);
    EXPECT_FLOAT_EQ(engineBar(), 0.0f);
    // 1000 - 300 = 700: the grip's own price was taken, not the engine's 200.
    EXPECT_EQ(coins(), 700);
}

}  // namespace
}  // namespace shop_testing
