// The levels as a player meets them: each one can be finished by the autopilot
// within the time limit, with at least one star; a crash and a continue put the
// car back at its last checkpoint; two runs of the same level are identical.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kAssets = std::filesystem::path(SIDESTUNT_SOURCE_DIR) / "assets";

struct GameRun {
    int status = -1;
    nlohmann::json summary;
    std::string out;
};

GameRun runGame(const std::string& arguments, const std::string& dataName) {
    const auto data = std::filesystem::temp_directory_path() /
                      ("sidestunt-level-" + dataName + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    const std::string command = std::string(SIDESTUNT_GAME) + " --headless " + arguments +
                                " --data-dir " + data.string() + " 2>/dev/null";
    GameRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    std::array<char, 4096> buffer{};
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe))
        run.out.append(buffer.data(), n);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.summary = nlohmann::json::parse(run.out, nullptr, false);
    std::filesystem::remove_all(data);
    return run;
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
    const GameRun run = runGame("--autopilot --until-end --scene " + GetParam(), GetParam());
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

TEST(LevelRuns, ACrashOnTheBombInDesert02AndAContinueStillFinishTheRun) {
    // Braking hard just before the pit leaves too little run-up for the jump: the
    // car drops onto the bomb in the pit. The autopilot then presses continue.
    const auto script = std::filesystem::temp_directory_path() /
                        ("sidestunt-brake-" + std::to_string(::getpid()) + ".json");
    std::ofstream(script) << R"([{"t": 14.2, "key": "S", "down": true},
                                 {"t": 14.2, "axis": "Vertical", "value": -1},
                                 {"t": 15.0, "key": "S", "down": false},
                                 {"t": 15.0, "axis": "Vertical", "value": 0}])";
    const GameRun run = runGame(
        "--autopilot --until-end --scene desert02 --input-script " + script.string(), "crash");
    std::filesystem::remove(script);
    ASSERT_EQ(run.status, 0) << run.out;
    ASSERT_TRUE(run.summary.contains("continues")) << "the car never crashed: " << run.out;
    EXPECT_EQ(run.summary["continues"], 1) << run.out;
    // Back at the first checkpoint's return position (x 80, at car height), facing on.
    EXPECT_NEAR(run.summary["continued_at"][0].get<double>(), 80.0, 0.5) << run.out;
    EXPECT_NEAR(run.summary["continued_at"][1].get<double>(), 1.2, 0.5) << run.out;
    EXPECT_EQ(run.summary["state"], "Succeeded") << run.out;
}

TEST(LevelRuns, TwoAutopilotRunsOfALevelAreIdentical) {
    const std::vector<std::string> all = levels();
    if (all.empty()) GTEST_SKIP() << "the build list holds no level";
    const GameRun first = runGame("--autopilot --until-end --scene " + all.front(), "first");
    const GameRun second = runGame("--autopilot --until-end --scene " + all.front(), "second");
    ASSERT_EQ(first.status, 0);
    EXPECT_EQ(first.out, second.out);
}

}  // namespace
