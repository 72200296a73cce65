// The daily bonus: one bonus a day of the year, 10, 20 and 30 coins on the days the
// player collects, the panel gone once the day's bonus is paid or three were
// collected.

#include <string>
#include <vector>

#include "core/SavedKeys.h"
#include "engine/ui/Button.h"
#include "menus/LevelMenuWorld.h"
#include "menus/dailyBonus.h"

namespace menu_testing {
namespace {

using nlohmann::json;

// Builds the smallest scene the bonus needs: a purse, a hidden main menu and the panel with four
// day buttons. Each button passes its own name to OnbuttonClick on DailyReward, so a click in a
// test takes the scene's event wiring rather than a direct call.
json dailyBonusScene() {
    json locks = json::array(), lockPaths = json::array(), days = json::array();
    for (int day = 1; day <= 4; ++day) {
        const std::string name = "day" + std::to_string(day);
        const json press = {{"target", "DailyReward"}, {"method", "OnbuttonClick"}, {"arg", name}};
        days.push_back(node(name, {{{"type", "Image"}}, {{"type", "Button"}, {"onClick", {press}}}},
                            {node("Lock", {{{"type", "Image"}, {"sprite", "padlock"}}})}));
        // Paths start at the scene root and go in day order, so index 0 is the lock of day1.
        lockPaths.push_back("DailyReward/" + name + "/Lock");
    }
    const json bonus = {{"type", "dailyBonus"},
                        {"mainMenu", "MainMenu"},
                        {"dailerewardmenu", "DailyReward"},
                        {"dayLocks", lockPaths}};
    // MainMenu starts inactive and DailyReward active, so a test that finds the main menu shown
    // knows that code switched it.
    return {{"objects",
             {node("Purse", {{{"type", "TotalCurrency"}}}),
              node("MainMenu", json::array(), json::array(), false),
              node("DailyReward", {bonus}, days)}}};
}

class DailyBonus : public LevelMenuWorld {
protected:
    DailyBonus() { writeScene("bonus", dailyBonusScene()); }
    // Starts the menu scene on that date.
    void startOn(const char* date) {
        // The date is set before the load, so the scene already starts on that day. The parsed
        // date is dereferenced unchecked: pass only valid dates.
        platform.device.setToday(*engine::parseLocalDate(date));
        load("bonus");
    }
    void press(const char* day) {
        object(std::string("DailyReward/") + day).component<engine::Button>()->click();
    }
    // Both halves must hold, so a state with both pages shown, or neither, does not count as open.
    bool panelOpen() { return isActive("DailyReward") && !isActive("MainMenu"); }
    int coins() const { return store->getInt(SavedKeys::TotalCurrency); }
    int count() const { return store->getInt(SavedKeys::AlreadyGivenDayCount); }
    std::vector<bool> locksShown() {
        std::vector<bool> shown;
        for (int day = 1; day <= 4; ++day)
            shown.push_back(object("DailyReward/day" + std::to_string(day) + "/Lock").activeSelf());
        return shown;
    }
};

TEST_F(DailyBonus, AFreshStorePaysTenCoinsForTodayAndOpensTheMainMenu) {
    startOn("2026-05-03");
    EXPECT_TRUE(panelOpen());
    EXPECT_EQ(locksShown(), (std::vector<bool>{false, true, true, true}));
    press("day1");
    EXPECT_EQ(coins(), 10);
    EXPECT_EQ(count(), 1);
    // The key is the day of the year without the year: 31 + 28 + 31 + 30 + 3 = 123.
    EXPECT_EQ(store->getString("123"), SavedKeys::DayAwarded) << "3 May is day 123";
    EXPECT_TRUE(isActive("MainMenu"));
    EXPECT_FALSE(isActive("DailyReward"));
}

TEST_F(DailyBonus, EachNewDayOfTheYearPaysTheNextBonusAndAPaidDayClosesThePanel) {
    struct Visit {
        const char* date;
        bool collects;
        bool panelOpen;  // at the start
        int coins;       // after the visit
        int count;
    };
    struct Case {
        const char* name;
        std::vector<Visit> visits;
    };
    // Totals add up across visits: 10, then 10 + 20 = 30, then 30 + 20 + 10 = 60 after a third
    // bonus of 30. The gap before 10 June shows that missed days do not reset the count.
    const Case cases[] = {
        {"the same day again",
         {{"2026-05-03", true, true, 10, 1}, {"2026-05-03", false, false, 10, 1}}},
        {"the next day", {{"2026-05-03", true, true, 10, 1}, {"2026-05-04", true, true, 30, 2}}},
        {"day 365, then day 1 of the next year",
         {{"2026-12-31", true, true, 10, 1}, {"2027-01-01", true, true, 30, 2}}},
        {"the same day of the year, a year later",
         {{"2026-05-03", true, true, 10, 1}, {"2027-05-03", false, false, 10, 1}}},
        {"three days, then the panel stays closed",
         {{"2026-05-03", true, true, 10, 1},
          {"2026-05-04", true, true, 30, 2},
          {"2026-06-10", true, true, 60, 3},
          {"2026-06-11", false, false, 60, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one fixture, so the store is emptied between them; within a case it
        // carries over from visit to visit.
        store->deleteAll();
        for (const Visit& visit : c.visits) {
            SCOPED_TRACE(visit.date);
            startOn(visit.date);
            EXPECT_EQ(panelOpen(), visit.panelOpen);
            if (visit.panelOpen) {
                // Read before the press, the count is the index of today's reward: after one
                // collection, only index 1, day2, is unlocked.
                std::vector<bool> locks(4, true);
                locks[static_cast<size_t>(count())] = false;
                EXPECT_EQ(locksShown(), locks) << "today's reward is the open one";
            }
            // Pressing day2 on every visit shows that the count sets the amount, not the button:
            // the first visit still pays 10.
            if (visit.collects) press("day2");
            EXPECT_EQ(coins(), visit.coins);
            EXPECT_EQ(count(), visit.count);
        }
    }
}

TEST_F(DailyBonus, ACountOfThreeOpensTheMainMenuAtOnceOnAnUnpaidDay) {
    // No day is marked as paid here, so the count alone must close the panel.
    store->setInt(SavedKeys::AlreadyGivenDayCount, 3);
    startOn("2026-05-03");
    EXPECT_FALSE(panelOpen());
    EXPECT_TRUE(isActive("MainMenu"));
}

TEST_F(DailyBonus, OnlyTheDayButtonsCollectAndASecondCollectionCountsWithoutPaying) {
    startOn("2026-05-03");
    auto& bonus = *object("DailyReward").component<dailyBonus>();
    // Called directly, since no button in the scene sends these names; the match is exact and
    // case-sensitive.
    for (const char* other : {"", "day5", "Day1", "day"}) bonus.OnbuttonClick(other);
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(coins(), 0);
    // The first collection pays 10 even through day4. The second, on the same date, raises the
    // count to 2 and leaves the coins at 10.
    bonus.OnbuttonClick("day4");
    bonus.CheckPlayerDaysPlayed();
    EXPECT_EQ(coins(), 10);
    EXPECT_EQ(count(), 2);
}

TEST(DailyBonusTable, TheBonusGrowsWithTheCollectionsAndEndsAfterFour) {
    // The input is the number of bonuses already collected, not the day's number; -1 and 4 lie
    // just outside the paying range of 0 to 3.
    const std::vector<std::pair<int, int>> table = {{-1, 0}, {0, 10}, {1, 20}, {2, 30},
                                                    {3, 40}, {4, 0},  {9, 0}};
    for (const auto& [collected, coins] : table)
        EXPECT_EQ(dailyBonus::bonusCoins(collected), coins) << collected;
}

}  // namespace
}  // namespace menu_testing
