// A player's progress outlives the run that earned it: a level finished in one run
// of the program is still there, coins and stars, when the program starts again on
// the same data folder.

#include <gtest/gtest.h>

#include <string>

#include "core/SavedKeys.h"
#include "engine/storage/SettingsStore.h"
#include "support/ProgramRun.h"
#include "support/TemporaryFolder.h"

namespace {

using testing_support::ProgramRun;
using testing_support::runGame;
using testing_support::TemporaryFolder;

TEST(SavedProgress, AFinishedLevelsCoinsAndStarsAreThereInTheNextRun) {
    TemporaryFolder data;
    const ProgramRun finished = runGame({"--scene", "desert01", "--headless", "--autopilot",
                                         "--until-end", "--data-dir", data.path()});
    ASSERT_EQ(finished.status, 0) << finished.err;
    const auto run = finished.summary();
    ASSERT_EQ(run["state"], "Succeeded") << finished.out;
    const int coins = run["coins"].get<int>();
    const int stars = run["stars"].get<int>();
    ASSERT_GT(coins, 0) << finished.out;
    ASSERT_GE(stars, 1) << finished.out;

    // The menu reads and writes the store on start; it must keep the level's results.
    const ProgramRun next =
        runGame({"--scene", "menu", "--headless", "--frames", "5", "--data-dir", data.path()});
    ASSERT_EQ(next.status, 0) << next.err;
    EXPECT_EQ(next.summary()["scene"], "menu") << next.out;

    const auto store = engine::SettingsStore::open(engine::SettingsStore::defaultPath(data.path()));
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->getInt(SavedKeys::levelKey("desert01"), 0), stars);
    EXPECT_EQ(store->getInt(SavedKeys::TotalCoint, -1), coins);
    EXPECT_EQ(store->getInt(SavedKeys::CollectedCoins, -1), coins);
    EXPECT_EQ(store->getInt(SavedKeys::TotalCurrency, -1), coins)
        << "a fresh purse holds what the one finished run earned";
}

}  // namespace
