// The driving test track as the program plays it headless: with the throttle held
// down from the first frame every car reaches the finish with all eight coins; with
// no throttle none does.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "core/SavedKeys.h"
#include "engine/storage/SettingsStore.h"

namespace {

namespace fs = std::filesystem;

constexpr int kTrackCoins = 8;

struct GameRun {
    int status = -1;
    std::string out;  // stdout only
};

GameRun runGame(const std::string& arguments) {
    const std::string command = std::string(SIDESTUNT_GAME) + " " + arguments + " 2>/dev/null";
    GameRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    std::array<char, 4096> buffer{};
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe))
        run.out.append(buffer.data(), n);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class DevTrack : public ::testing::Test {
protected:
    DevTrack() { fs::create_directories(folder); }
    ~DevTrack() override { fs::remove_all(folder); }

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
    GameRun drive(const std::string& script, double seconds) {
        const fs::path scriptFile = folder / "input.json";
        std::ofstream(scriptFile) << script;
        return runGame("--headless --scene dev_track --seconds " + std::to_string(seconds) +
                       " --input-script " + scriptFile.string() + " --data-dir " + folder.string());
    }

    const fs::path folder =
        fs::temp_directory_path() / ("sidestunt-devtrack-" + std::to_string(::getpid()));
};

TEST_F(DevTrack, FullThrottleTakesEveryCarToTheFinishWithAllTheCoins) {
    for (int car = 0; car < 3; ++car) {
        SCOPED_TRACE("car " + std::to_string(car));
        fs::remove_all(folder);
        fs::create_directories(folder);
        chooseCar(car);
        const GameRun run = drive(R"([{"t": 0, "axis": "Vertical", "value": 1}])", 25.0);
        ASSERT_EQ(run.status, 0) << run.out;
        const auto summary = nlohmann::json::parse(run.out);
        EXPECT_EQ(summary["scene"], "dev_track");
        EXPECT_EQ(storedRunCoins(), kTrackCoins);
    }
}

TEST_F(DevTrack, WithoutThrottleTheCarNeverGetsThere) {
    chooseCar(0);
    const GameRun run = drive("[]", 25.0);
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(storedRunCoins(), -1);
}

}  // namespace
