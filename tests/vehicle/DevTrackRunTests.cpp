// The driving test track as the program plays it headless: with the throttle held
// down from the first frame every car reaches the finish with all eight coins; with
// no throttle none does. The raycast buggy drives it as a level has it: the follow
// camera starts its run, and the HUD, the scorecard and the run's summary find it.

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

TEST_F(DevTrack, FullThrottleTakesTheRaycastBuggyToTheFinishUnderTheLevelsCameraAndHud) {
    const fs::path assets = folder / "assets";
    fs::copy(SIDESTUNT_SOURCE_DIR "/assets", assets, fs::copy_options::recursive);
    const fs::path track = assets / "scenes" / "dev_track.json";
    // The cars the levels' own controller offers; the buggy is the fourth.
    const nlohmann::json levelsCars = nlohmann::json::parse(std::ifstream(
        assets / "templates" / "GameController.json"))["components"][0]["PlayerTemplates"];
    ASSERT_EQ(levelsCars.at(3), "Car4");
    nlohmann::json scene = nlohmann::json::parse(std::ifstream(track));
    nlohmann::json objects = nlohmann::json::array();
    for (nlohmann::json& object : scene["objects"]) {
        // The levels' own camera rig and HUD in place of the track's plain camera.
        if (object.value("name", "") == "MainCamera") continue;
        if (object.value("name", "") == "GameController")
            object["components"][0]["PlayerTemplates"] = levelsCars;
        objects.push_back(object);
    }
    objects.push_back({{"template", "MainCamera"}, {"position", {4, 3, -14}}});
    objects.push_back({{"template", "InGameUI"}});
    scene["objects"] = objects;
    std::ofstream(track) << scene.dump();
    chooseCar(3);

    const fs::path scriptFile = folder / "input.json";
    std::ofstream(scriptFile) << R"([{"t": 0, "axis": "Vertical", "value": 1}])";
    const ProgramRun run = testing_support::runGame(
        {"--headless", "--assets", assets, "--scene", "dev_track", "--until-end", "--seconds", "60",
         "--input-script", scriptFile, "--data-dir", folder});
    ASSERT_EQ(run.status, 0) << run.out;
    const auto summary = nlohmann::json::parse(run.out);
    EXPECT_EQ(summary["state"], "Succeeded") << run.out;
    EXPECT_EQ(summary["coins"], kTrackCoins) << run.out;
    EXPECT_EQ(storedRunCoins(), kTrackCoins);
    EXPECT_EQ(summary["stars"], 3) << "the scorecard rated the run: " << run.out;
}

TEST_F(DevTrack, WithoutThrottleTheCarNeverGetsThere) {
    chooseCar(0);
    const ProgramRun run = drive("[]", 25.0);
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(storedRunCoins(), -1);
}

}  // namespace
