// The driving test track as the program plays it headless: with the throttle held
// down from the first frame every car reaches the finish with all eight coins; with
// no throttle none does.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "core/SavedKeys.h"
#include "engine/storage/SettingsStore.h"
#include "support/ProgramRun.h"
#include "support/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;

constexpr int kTrackCoins = 8;

using testing_support::ProgramRun;

class DevTrack : public ::testing::Test {
protected:
    void chooseCar(int index) {
        auto store = engine::SettingsStore::open(engine::SettingsStore::defaultPath(folder));
        ASSERT_NE(store, nullptr);
        store->setInt(SavedKeys::PlayerIndex, index);
        store->commit();
    }
    // Coins the finished run stored, or -1 when no run reached the finish.
    int storedRunCoins() const {
        auto store = engine::SettingsStore::open(engine::SettingsStore::defaultPath(folder));
        return store != nullptr ? store->getInt(SavedKeys::TotalCoint, -1) : -2;
    }
    ProgramRun drive(const std::string& script, double seconds) {
        const fs::path scriptFile = folder / "input.json";
        std::ofstream(scriptFile) << script;
        return testing_support::runGame({"--headless", "--scene", "dev_track", "--seconds",
                                         std::to_string(seconds), "--input-script", scriptFile,
                                         "--data-dir", folder});
    }

    testing_support::TemporaryFolder data;
    const fs::path folder = data.path();
};

TEST_F(DevTrack, FullThrottleTakesEveryCarToTheFinishWithAllTheCoins) {
    for (int car = 0; car < 3; ++car) {
        SCOPED_TRACE("car " + std::to_string(car));
        for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry);
        chooseCar(car);
        const ProgramRun run = drive(R"([{"t": 0, "axis": "Vertical", "value": 1}])", 25.0);
        ASSERT_EQ(run.status, 0) << run.out;
        const auto summary = nlohmann::json::parse(run.out);
        EXPECT_EQ(summary["scene"], "dev_track");
        EXPECT_EQ(storedRunCoins(), kTrackCoins);
    }
}

TEST_F(DevTrack, WithoutThrottleTheCarNeverGetsThere) {
    chooseCar(0);
    const ProgramRun run = drive("[]", 25.0);
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(storedRunCoins(), -1);
}

}  // namespace
