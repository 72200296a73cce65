// The levels as a player meets them: each one passes the scene check and can be
// finished by the autopilot within the time limit, with at least one star; a crash and a continue
// put the car back at its last checkpoint; two runs of the same level are identical.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/ProgramRun.h"
#include "support/TemporaryFolder.h"

namespace {

const std::filesystem::path kAssets = std::filesystem::path(SIDESTUNT_SOURCE_DIR) / "assets";

struct GameRun {
    int status = -1;
    nlohmann::json summary;
    std::string out;
};

// A headless run on a data folder of its own, as on a fresh install.
GameRun runGame(std::vector<std::string> arguments) {
    testing_support::TemporaryFolder data;
    arguments.insert(arguments.begin(), "--headless");
    arguments.insert(arguments.end(), {"--data-dir", data.path()});
    const testing_support::ProgramRun run = testing_support::runGame(arguments);
    return {run.status, run.summary(), run.out};
}

// The levels: every scene of the build list after the splash and the menu.
std::vector<std::string> levels() {
    std::ifstream in(kAssets / "build.json");
    const nlohmann::json build = nlohmann::json::parse(in);
    std::vector<std::string> names;
    for (size_t i = 2; i < build["scenes"].size(); ++i) names.push_back(build["scenes"][i]);
    return names;
}

class EveryLevel : public ::testing::TestWithParam<std::string> {};

TEST_P(EveryLevel, TheAutopilotFinishesItWithAStar) {
    const GameRun run = runGame({"--autopilot", "--until-end", "--scene", GetParam()});
    ASSERT_EQ(run.status, 0) << run.out;
    ASSERT_TRUE(run.summary.is_object()) << run.out;
    EXPECT_EQ(run.summary["scene"], GetParam());
    EXPECT_EQ(run.summary["state"], "Succeeded") << run.out;
    EXPECT_GE(run.summary["stars"].get<int>(), 1) << run.out;
    EXPECT_LE(run.summary["time"].get<double>(), 180.0);
    EXPECT_GT(run.summary["coins"].get<int>(), 0) << "the line a good driver takes holds coins";
}

GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(EveryLevel);
INSTANTIATE_TEST_SUITE_P(BuildList, EveryLevel, ::testing::ValuesIn(levels()),
                         [](const ::testing::TestParamInfo<std::string>& entry) {
                             return entry.param;
                         });

TEST(LevelRuns, EveryLevelSceneFilePassesTheSceneCheck) {
    std::vector<std::string> arguments = {"--assets", kAssets.string(), "--validate"};
    for (const std::string& level : levels())
        arguments.push_back((kAssets / "scenes" / (level + ".json")).string());
    const testing_support::ProgramRun run = testing_support::runGame(arguments);
    EXPECT_EQ(run.status, 0) << run.out << run.err;
}

TEST(LevelRuns, ACrashOnTheBombInDesert02AndAContinueStillFinishTheRun) {
    // Braking hard just before the pit leaves too little run-up for the jump: the
    // car drops onto the bomb in the pit. The autopilot then presses continue.
    testing_support::TemporaryFolder folder;
    const std::filesystem::path script = folder / "brake.json";
    std::ofstream(script) << R"([{"t": 17.2, "key": "S", "down": true},
                                 {"t": 17.2, "axis": "Vertical", "value": -1},
                                 {"t": 18.0, "key": "S", "down": false},
                                 {"t": 18.0, "axis": "Vertical", "value": 0}])";
    const GameRun run =
        runGame({"--autopilot", "--until-end", "--scene", "desert02", "--input-script", script});
    ASSERT_EQ(run.status, 0) << run.out;
    ASSERT_TRUE(run.summary.contains("continues")) << "the car never crashed: " << run.out;
    EXPECT_EQ(run.summary["continues"], 1) << run.out;
    // Back at the first checkpoint's return position (x 80, at car height), facing on.
    EXPECT_NEAR(run.summary["continued_at"][0].get<double>(), 80.0, 0.5) << run.out;
    EXPECT_NEAR(run.summary["continued_at"][1].get<double>(), 1.2, 0.5) << run.out;
    EXPECT_EQ(run.summary["state"], "Succeeded") << run.out;
}

TEST(LevelRuns, ALandingOnTheRoofEndsTheRunInACrash) {
    // Full throttle with the nose held well back turns the car over on the jump
    // before the first checkpoint of portarea03 (x 116); it lands on its roof and must
    // crash there rather than slide on upside down and be put back at the start.
    testing_support::TemporaryFolder folder;
    const std::filesystem::path script = folder / "tilt.json";
    std::ofstream(script) << R"([{"t": 0.0, "axis": "Vertical", "value": 1},
                                 {"t": 0.0, "axis": "Horizontal", "value": -0.7}])";
    const GameRun run =
        runGame({"--seconds", "40", "--scene", "portarea03", "--input-script", script});
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.summary["state"], "Dead") << run.out;
    EXPECT_NEAR(run.summary["car_x"].get<double>(), 122.0, 8.0) << run.out;
}

TEST(LevelRuns, TwoAutopilotRunsOfALevelAreIdentical) {
    const std::vector<std::string> all = levels();
    if (all.empty()) GTEST_SKIP() << "the build list holds no level";
    const GameRun first = runGame({"--autopilot", "--until-end", "--scene", all.front()});
    const GameRun second = runGame({"--autopilot", "--until-end", "--scene", all.front()});
    ASSERT_EQ(first.status, 0);
    EXPECT_EQ(first.out, second.out);
}

}  // namespace
