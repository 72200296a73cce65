// The coin purse: its developer keys act only in a developer run, its label follows
// the store, and the developer component fills it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/SavedKeys.h"
#include "core/TotalCurrency.h"
#include "engine/core/SceneObject.h"
#include "menus/ShopWorld.h"
#include "menus/test.h"

namespace shop_testing {
namespace {

class Purse : public ShopWorld {
protected:
    void SetUp() override { load("showroom"); }
    TotalCurrency& purse() { return *object("Purse").component<TotalCurrency>(); }
};

TEST_F(Purse, DeveloperKeysActOnlyInADeveloperRun) {
    struct Case {
        const char* what;
        bool developerRun;
        engine::Key key;
        int presses;
        int coinsAfter;
        bool progressKept;
    };
    // One press of P adds 100000 coins, so 750 becomes 100750, and five presses make 500750. Q
    // wipes the store, which takes the level progress with the coins.
    const std::vector<Case> cases = {
        {"P in a player's run", false, engine::Key::P, 1, 750, true},
        {"Q in a player's run", false, engine::Key::Q, 1, 750, true},
        {"P in a developer run", true, engine::Key::P, 1, 100750, true},
        {"P five times in a developer run", true, engine::Key::P, 5, 500750, true},
        {"Q in a developer run", true, engine::Key::Q, 1, 0, false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        // The cases share the one scene loaded by SetUp, so the permission, the balance and the
        // progress are set again for each.
        platform.allowDeveloperKeys(each.developerRun);
        storeInt(std::string(SavedKeys::TotalCurrency), 750);
        storeInt("desert01", 3);
        purse().UpdateCurrency();
        for (int i = 0; i < each.presses; ++i) pressKey(each.key);
        EXPECT_EQ(storedInt(std::string(SavedKeys::TotalCurrency)), each.coinsAfter);
        EXPECT_EQ(textOf("Purse"), std::to_string(each.coinsAfter));
        EXPECT_EQ(store->hasKey("desert01"), each.progressKept);
    }
}

// From an empty store, 0 + 120 - 200 = -80: the balance may go below zero, and the label shows it
// as it is.
TEST_F(Purse, ChargesAndPaysWithoutAFloorAndShowsTheBalance) {
    purse().AddCurrency(120);
    purse().SubtractCurrency(200);
    EXPECT_EQ(storedInt(std::string(SavedKeys::TotalCurrency)), -80);
    EXPECT_EQ(textOf("Purse"), "-80");
}

// Enabling a purse makes it the live one. Disabling that one leaves none, with no fall back to an
// earlier purse that is still enabled.
TEST_F(Purse, TheLastEnabledPurseIsTheLiveOne) {
    engine::SceneObject* second = world.createObject("SecondPurse");
    auto* later = second->addComponent<TotalCurrency>();
    EXPECT_EQ(TotalCurrency::Static(world), later);
    second->setActive(false);
    EXPECT_EQ(TotalCurrency::Static(world), nullptr)
        << "the first purse gave way when the second was enabled";
    // Switching the first purse off and on enables it anew, which is what makes it live again.
    object("Purse").setActive(false);
    object("Purse").setActive(true);
    EXPECT_EQ(TotalCurrency::Static(world), &purse());
}

TEST_F(Purse, TheDeveloperComponentFillsThePurseOnItsFirstFrame) {
    world.createObject("Developer")->addComponent<test>();
    frames(1);
    EXPECT_EQ(storedInt(std::string(SavedKeys::TotalCurrency)), 1000000000);
}

}  // namespace
}  // namespace shop_testing
