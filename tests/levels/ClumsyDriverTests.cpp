// The levels driven by clumsy players through the real program, headless: one who
// brakes (and so backs up) at the start, one who stops and sets off again. Every
// such run must still reach the finish: a car that backs off the start, parks for
// good on a slope or stalls at a ramp fails here.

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

struct Driver {
    const char* name;
    const char* script;  // timed input events, seconds of game time; "go" is about 9 s in
};

const Driver kDrivers[] = {
    // Holds the brake for a long time after the count-down, then drives.
    {"BrakesAtTheStart",
     R"([{"t": 3.5, "axis": "Vertical", "value": -1}, {"t": 15, "axis": "Vertical", "value": 0},
         {"t": 17, "axis": "Vertical", "value": 1}])"},
    // Brakes to a stop twice wherever the car happens to be, then goes on.
    {"StopsAndGoesAgain",
     R"([{"t": 3.5, "axis": "Vertical", "value": 1}, {"t": 9, "axis": "Vertical", "value": -1},
         {"t": 11, "axis": "Vertical", "value": 0}, {"t": 13, "axis": "Vertical", "value": 1},
         {"t": 17, "axis": "Vertical", "value": -1}, {"t": 19, "axis": "Vertical", "value": 0},
         {"t": 21, "axis": "Vertical", "value": 1}])"},
};

// The levels: every scene of the build list after the splash and the menu.
std::vector<std::string> levels() {
    std::ifstream in(kAssets / "build.json");
    const nlohmann::json build = nlohmann::json::parse(in);
    std::vector<std::string> names;
    for (size_t i = 2; i < build["scenes"].size(); ++i) names.push_back(build["scenes"][i]);
    return names;
}

using Case = std::tuple<std::string, Driver>;

class ClumsyDriver : public ::testing::TestWithParam<Case> {};

TEST_P(ClumsyDriver, StillReachesTheFinish) {
    const auto& [level, driver] = GetParam();
    testing_support::TemporaryFolder folder;
    const std::filesystem::path script = folder / "input.json";
    std::ofstream(script) << driver.script;
    const testing_support::ProgramRun run =
        testing_support::runGame({"--headless", "--until-end", "--scene", level, "--input-script",
                                  script.string(), "--data-dir", (folder / "data").string()});
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    const nlohmann::json summary = run.summary();
    ASSERT_TRUE(summary.is_object()) << run.out;
    EXPECT_EQ(summary["state"], "Succeeded")
        << "ended at x = " << summary["car_x"] << ", y = " << summary["car_y"];
}

GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ClumsyDriver);
INSTANTIATE_TEST_SUITE_P(BuildList, ClumsyDriver,
                         ::testing::Combine(::testing::ValuesIn(levels()),
                                            ::testing::ValuesIn(kDrivers)),
                         [](const ::testing::TestParamInfo<Case>& entry) {
                             return std::get<0>(entry.param) + "_" + std::get<1>(entry.param).name;
                         });

}  // namespace
