// A new player's first sessions, as the program runs them with the autopilot and no
// scene: from the splash through the daily bonus, the main menu, the showroom, the
// world choice and the desert's level page into the first level never finished, to
// its scorecard and back to the menu.

#include <gtest/gtest.h>

#include <string>

#include "support/ProgramRun.h"
#include "support/TemporaryFolder.h"

namespace {

using testing_support::ProgramRun;
using testing_support::runGame;
using testing_support::TemporaryFolder;

constexpr int kFirstDailyBonus = 10;

nlohmann::json playThroughTheMenus(const TemporaryFolder& data) {
    const ProgramRun run =
        runGame({"--headless", "--autopilot", "--until-end", "--data-dir", data.path()});
    EXPECT_EQ(run.status, 0) << run.err;
    return run.summary();
}

TEST(MenuRun, ANewPlayerPlaysTheFirstLevelThenTheNextOneOnTheSameDay) {
    TemporaryFolder data;
    const nlohmann::json first = playThroughTheMenus(data);
    EXPECT_EQ(first["level"], "desert01") << first;
    EXPECT_EQ(first["state"], "Succeeded") << first;
    EXPECT_EQ(first["scene"], "menu") << "the run ends back at the menu: " << first;
    ASSERT_TRUE(first["coins"].is_number()) << first;
    EXPECT_GT(first["coins"].get<int>(), 0) << first;
    // The scorecard pays the run's coins into a purse that held the day's bonus.
    EXPECT_EQ(first["purse"], kFirstDailyBonus + first["coins"].get<int>()) << first;

    // The same day: no second bonus, and the level page opens the next level.
    const nlohmann::json second = playThroughTheMenus(data);
    EXPECT_EQ(second["level"], "desert02") << second;
    EXPECT_EQ(second["state"], "Succeeded") << second;
    EXPECT_EQ(second["purse"], first["purse"].get<int>() + second["coins"].get<int>()) << second;
}

}  // namespace
