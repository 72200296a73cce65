// A player's sessions, as the program runs them with the autopilot and no scene: from
// the splash through the daily bonus, the main menu, the showroom, the world choice
// and a world's level page into the next level to play, to its scorecard and back to
// the menu, and from there on to the level after it.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/SavedKeys.h"
#include "engine/storage/SettingsStore.h"
#include "support/ProgramRun.h"
#include "support/TemporaryFolder.h"

namespace {

using testing_support::ProgramRun;
using testing_support::runGame;
using testing_support::TemporaryFolder;

constexpr int kFirstDailyBonus = 10;
constexpr int kLevelsPerWorld = 24;

nlohmann::json playThroughTheMenus(const TemporaryFolder& data) {
    const ProgramRun run =
        runGame({"--headless", "--autopilot", "--until-end", "--data-dir", data.path()});
    EXPECT_EQ(run.status, 0) << run.err;
    return run.summary();
}

std::unique_ptr<engine::SettingsStore> storeIn(const TemporaryFolder& data) {
    return engine::SettingsStore::open(engine::SettingsStore::defaultPath(data.path()));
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

TEST(MenuRun, WithoutAnEndToWaitForItGoesOnFromTheMenuToTheNextLevel) {
    // Back at the menu after the scorecard the world choice is up, over the main
    // menu's play button: the autopilot must press the world, not the button behind.
    TemporaryFolder data;
    const ProgramRun run =
        runGame({"--headless", "--autopilot", "--seconds", "90", "--data-dir", data.path()});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto store = storeIn(data);
    for (const char* level : {"desert01", "desert02"})
        EXPECT_GT(store->getInt(SavedKeys::levelKey(level)), 0) << level << " was not finished";
    EXPECT_NE(run.summary()["level"], "desert01") << run.summary();
}

struct Progress {
    const char* what;
    std::vector<std::pair<const char*, int>> worldsFinishedUpTo;  // world, last level finished
    const char* chosenLast;                                       // LevelToLoad, or null
    const char* played;
};

class MenuRunAfter : public ::testing::TestWithParam<Progress> {};

TEST_P(MenuRunAfter, TheAutopilotPlaysTheLevelAPlayerWouldTakeNext) {
    const Progress& progress = GetParam();
    TemporaryFolder data;
    {
        const auto store = storeIn(data);
        for (const auto& [world, last] : progress.worldsFinishedUpTo) {
            for (int number = 1; number <= last; ++number)
                store->setInt(SavedKeys::levelKey(SavedKeys::levelSceneName(world, number)), 1);
        }
        if (progress.chosenLast != nullptr)
            store->setString(SavedKeys::LevelToLoad, progress.chosenLast);
    }
    const nlohmann::json run = playThroughTheMenus(data);
    EXPECT_EQ(run["level"], progress.played) << run;
    EXPECT_EQ(run["state"], "Succeeded") << run;
    EXPECT_EQ(run["scene"], "menu") << run;
}

INSTANTIATE_TEST_SUITE_P(
    Progress, MenuRunAfter,
    ::testing::Values(
        // The level lies on the desert's second page.
        Progress{"TenDesertLevels", {{"desert", 10}}, nullptr, "desert11"},
        Progress{"TheWholeDesert", {{"desert", kLevelsPerWorld}}, nullptr, "portarea01"},
        Progress{"EveryLevel",
                 {{"desert", kLevelsPerWorld}, {"portarea", kLevelsPerWorld}},
                 "portarea02",
                 "portarea02"}),
    [](const ::testing::TestParamInfo<Progress>& param) { return std::string(param.param.what); });

}  // namespace
