// The car showroom of tests/menus/data/shop/scenes/showroom.json: three cars costing 0,
// 500 and 1200 coins, browsed, bought and selected through their buttons' names.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/SavedKeys.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "menus/PlayerSelection.h"
#include "menus/ShopWorld.h"
#include "menus/ZorButton.h"

namespace shop_testing {
namespace {

// The order is the car index used by the store and by the cases below, so kCars[1] is the 500 coin
// pickup. Reordering the names would break the lookup by index in the browsing test.
const std::vector<std::string> kCars = {"Turntable/Sports", "Turntable/Pickup",
                                        "Turntable/Monster"};

class Showroom : public ShopWorld {
protected:
    // Opens the showroom on a fresh store holding `coins` (and car `owned`, if any).
    void enter(int coins, int owned = -1) {
        // The store is wiped first, so that a test can call this once per case without ownership
        // or a selection leaking from the case before. The load comes last because it runs the
        // scene's first frame, by which time the coins and the owned car must already be stored.
        store->deleteAll();
        storeInt(std::string(SavedKeys::TotalCurrency), coins);
        if (owned >= 0) storeInt(SavedKeys::carOwnershipKey(owned), 1);
        load("showroom");
    }
    std::string price() { return textOf("Showroom/Controls/Price"); }
    std::string button() { return textOf("Showroom/Controls/Select/Label"); }
    int coins() { return storedInt(std::string(SavedKeys::TotalCurrency)); }
    int selected() { return storedInt(std::string(SavedKeys::PlayerIndex)); }
    // A key that was never written reads as 0 through storedInt, so a car counts as unowned until
    // a 1 is stored for it.
    bool owns(int car) { return storedInt(SavedKeys::carOwnershipKey(car)) == 1; }
    // The one car standing on the turntable, or "" when none or several do.
    std::string carOnShow() {
        // A second active car returns "" at once, so comparing the result with a car's name fails
        // both when the turntable is empty and when two cars overlap. isActive reads the object's
        // own flag, not that of its parents.
        std::string shown;
        for (const std::string& car : kCars) {
            if (!isActive(car)) continue;
            if (!shown.empty()) return "";
            shown = car;
        }
        return shown;
    }
};

TEST_F(Showroom, AFreshStoreOpensOnTheFreeCarOwnedAndSelected) {
    enter(0);
    EXPECT_EQ(price(), "免费");
    EXPECT_EQ(button(), "选择");
    EXPECT_TRUE(owns(0));
    // The key is checked as well as its value, because a missing key also reads as 0 and would
    // pass the next line.
    EXPECT_TRUE(store->hasKey(std::string(SavedKeys::PlayerIndex)));
    EXPECT_EQ(selected(), 0);
    EXPECT_EQ(carOnShow(), "Turntable/Sports");
    EXPECT_EQ(textOf("Showroom/Controls/Stat2"), "Light");
    EXPECT_FLOAT_EQ(fillOf("Showroom/Controls/Bar1"), 0.9f);
    EXPECT_TRUE(isActive("Showroom/Controls"));
    EXPECT_FALSE(isActive("Showroom/Purchase"));
    EXPECT_FALSE(isActive("Showroom/NoCoins"));
}

// No case presses Select: browsing alone has to store the car on show as the selection, even one
// the player does not own.
TEST_F(Showroom, BrowsingGoesRoundTheCarListAndEveryCarShownIsTheSelection) {
    struct Case {
        std::vector<std::string> presses;
        int car;
        const char* price;
        const char* button;
    };
    // With three cars the index wraps at both ends. Three presses of Next go 0, 1, 2, 0; one
    // Previous goes from 0 to 2; and Previous, Previous, Next goes 0, 2, 1, 2.
    const std::vector<Case> cases = {
        {{"Next"}, 1, "500", "购买"},
        {{"Next", "Next"}, 2, "1200", "购买"},
        {{"Next", "Next", "Next"}, 0, "免费", "选择"},
        {{"Previous"}, 2, "1200", "购买"},
        {{"Previous", "Previous", "Next"}, 2, "1200", "购买"},
    };
    for (const Case& each : cases) {
        // Starting afresh matters here, since each press stores a new selection and the next case
        // counts its presses from car 0.
        enter(0);
        std::string trace;
        for (const std::string& name : each.presses) trace += name + " ";
        SCOPED_TRACE(trace);
        for (const std::string& name : each.presses) press(name);
        EXPECT_EQ(carOnShow(), kCars[static_cast<size_t>(each.car)]);
        EXPECT_EQ(selected(), each.car);
        EXPECT_EQ(price(), each.price);
        EXPECT_EQ(button(), each.button);
    }
}

TEST_F(Showroom, AnUnownedCarLeftOnShowStaysTheStoredSelection) {
    enter(0);
    press("Next");
    // The question already carries the price of the car on show while the player is only browsing,
    // before Select has been pressed.
    EXPECT_EQ(textOf("Showroom/Purchase/Question"), "是否想花费 500购买这辆车子");
    // Closing the showroom must not put the selection back to an owned car: the index stays 1
    // while car 1 is still unowned.
    object("Showroom").setActive(false);
    EXPECT_EQ(selected(), 1);
    EXPECT_FALSE(owns(1));
}

TEST_F(Showroom, BuyingACarTestsThePurseOnceWhenTheDialogOpens) {
    struct Case {
        int coins;
        const char* dialog;
        std::string answer;
        int coinsAfter;
        bool bought;
    };
    // Car 1 costs 500, so 500 coins are just enough and leave 0, while 499 open the other dialog.
    // With 800 coins the purchase is offered, and answering No leaves all 800.
    const std::vector<Case> cases = {
        {500, "Showroom/Purchase", "Yes", 0, true},
        {800, "Showroom/Purchase", "No", 800, false},
        {499, "Showroom/NoCoins", "Ok", 499, false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(std::to_string(each.coins) + " coins, " + each.answer);
        enter(each.coins);
        press("Next");
        // Select on an unowned car opens one of the two dialogs in place of the controls. Whatever
        // the answer, the dialog closes and the controls return.
        press("Select");
        EXPECT_TRUE(isActive(each.dialog));
        EXPECT_FALSE(isActive("Showroom/Controls"));
        press(each.answer);
        EXPECT_FALSE(isActive(each.dialog));
        EXPECT_TRUE(isActive("Showroom/Controls"));
        EXPECT_EQ(coins(), each.coinsAfter);
        // press() runs no frame, so the purse's label, the price and the button's text must all be
        // up to date as soon as the answer's event has been handled.
        EXPECT_EQ(textOf("Purse"), std::to_string(each.coinsAfter));
        EXPECT_EQ(owns(1), each.bought);
        EXPECT_EQ(price(), each.bought ? "已购买" : "500");
        EXPECT_EQ(button(), each.bought ? "选择" : "购买");
    }
}

// Car 2 is owned from the start, so one Previous from car 0 reaches it and Select goes straight on
// to the level grid without a dialog.
TEST_F(Showroom, SelectingAnOwnedCarMovesOnToTheNextMenu) {
    enter(0, 2);
    press("Previous");
    press("Select");
    EXPECT_FALSE(isActive("Showroom"));
    EXPECT_TRUE(isActive("Levels"));
    EXPECT_EQ(selected(), 2);
}

TEST_F(Showroom, OtherButtonsAndNamelessPressesChangeNothing) {
    enter(900);
    // Names are matched exactly: "next" in lower case is not "Next". The event is raised directly
    // because press() always sends a name and the last sender has none. The 900 coins would pay
    // for car 1, so a purchase opened by mistake could not be hidden by an empty purse.
    for (const Sender& sender : {Sender("Settings"), Sender("next"), Sender{}}) {
        ZorButton::buttonUp.raise(sender);
        EXPECT_EQ(carOnShow(), "Turntable/Sports");
        EXPECT_TRUE(isActive("Showroom/Controls"));
        EXPECT_FALSE(isActive("Showroom/Purchase"));
    }
    EXPECT_EQ(coins(), 900);
}

// The turntable turns at RotationSpeed (30 degrees a second about y here): still until
// the first touch, by itself at 0.6 of the rate after a release, and with the finger
// (0.2 of the rate per pixel dragged) inside the band clear of the screen's edges.
TEST_F(Showroom, TheTurntableSpinsAfterATouchAndFollowsADragAwayFromTheEdges) {
    struct Case {
        const char* what;
        float pressX;
        float dragX;  // < 0: released instead of dragged
        float turnedDegrees;
    };
    const float width = ui.screenSize().x;
    // A release turns the table by itself for one second: 30 x 0.6 = 18 degrees, in the negative
    // direction. A 50 pixel drag lasts one frame of 1/30 second: 30 x 50 x 0.2 / 30 = 10 degrees,
    // with the sign of the drag. The two edge cases start outside the band and must not turn it at
    // all.
    const std::vector<Case> cases = {
        {"released", width / 2, -1.0f, -30.0f * 0.6f},
        {"dragged left in the band", width / 2, width / 2 - 50, -30.0f * 50 * 0.2f / 30.0f},
        {"dragged right in the band", width / 2, width / 2 + 50, 30.0f * 50 * 0.2f / 30.0f},
        {"dragged at the left edge", width / 8, width / 8 - 20, 0.0f},
        {"dragged at the right edge", width - 10, width - 60, 0.0f},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        enter(0);
        engine::Transform& turntable = object("Turntable").transform();
        // Thirty frames are one second, long enough for a table spinning without a touch to be far
        // outside the tolerance.
        frames(30);
        EXPECT_NEAR(turntable.localEulerAngles().y, 0.0f, 1e-3f) << "spun before a touch";
        input.push(engine::InputEvent::pointerMove({each.pressX, 300}));
        input.push(engine::InputEvent::pointerDown({each.pressX, 300}));
        frames(1);
        // Taken after the press has had its frame, so that only the release or the drag that
        // follows is measured.
        const engine::Quat before = turntable.localRotation();
        if (each.dragX < 0.0f) {
            input.push(engine::InputEvent::pointerUp({each.pressX, 300}));
            frames(30);  // one second
        } else {
            input.push(engine::InputEvent::pointerMove({each.dragX, 300}));
            frames(1);
        }
        // The turn since `before`, as a rotation of its own. Its angle carries no direction, so
        // the sign comes from the axis: 18 degrees about an axis pointing down y counts as -18.
        const engine::Quat turn = glm::inverse(before) * turntable.localRotation();
        const float degrees = glm::degrees(glm::angle(turn)) * (glm::axis(turn).y < 0 ? -1 : 1);
        EXPECT_NEAR(degrees, each.turnedDegrees, 0.05f);
        // Lifted before the next showroom opens, which would otherwise take the held
        // finger for a drag from its first frame.
        input.push(engine::InputEvent::pointerUp({each.pressX, 300}));
        frames(1);
    }
}

// The turntable of tests/menus/data/shop/scenes/stage.json: its car and deck stand in
// the showroom only, and come back with the stored car whenever the showroom opens.
TEST_F(Showroom, TheCarAndItsStandShowOnlyWhileTheShowroomIsUp) {
    store->deleteAll();
    storeInt(std::string(SavedKeys::PlayerIndex), 1);
    load("stage");
    struct Step {
        const char* what;
        bool showroomUp;
        int stored;
        bool deck, sports, pickup;
    };
    // The fourth and fifth steps are the ones to watch: the showroom is down while the stored car
    // stays or changes, and neither the deck nor a car may appear. The last step then has to show
    // the car stored in the meantime.
    const Step steps[] = {
        {"the main menu opens", false, 1, false, false, false},
        {"the showroom opens", true, 1, true, false, true},
        {"another car is shown", true, 0, true, true, false},
        {"the showroom gives way to the level grid", false, 0, false, false, false},
        {"the stored car changes behind another panel", false, 1, false, false, false},
        {"the showroom opens again", true, 1, true, false, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        object("Showroom").setActive(step.showroomUp);
        object("MainMenu").setActive(!step.showroomUp);
        storeInt(std::string(SavedKeys::PlayerIndex), step.stored);
        frames(1);
        EXPECT_EQ(isActive("Turntable/Deck"), step.deck);
        EXPECT_EQ(isActive("Turntable/Sports"), step.sports);
        EXPECT_EQ(isActive("Turntable/Pickup"), step.pickup);
        // The name follows the stored car in each step, also while the showroom is down and the
        // turntable is empty.
        EXPECT_EQ(textOf("CarName"), step.stored == 0 ? "Fast one" : "Big one");
    }
}

}  // namespace
}  // namespace shop_testing
