// The shipped courses read as a player meets them: no pit comes without a checkpoint
// since the one before it (or the start), so a crash in one never sends the car back
// over another; and coins hang over every pit, showing the line the jump takes.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

const std::filesystem::path kAssets = std::filesystem::path(SIDESTUNT_SOURCE_DIR) / "assets";

// The levels: every scene of the build list after the splash and the menu.
std::vector<std::string> levels() {
    std::ifstream in(kAssets / "build.json");
    const json build = json::parse(in);
    std::vector<std::string> names;
    for (size_t i = 2; i < build["scenes"].size(); ++i) names.push_back(build["scenes"][i]);
    return names;
}

struct Pit {
    float from = 0.0f;
    float to = 0.0f;
};

// Where along the course a level places its pits, checkpoints and coins.
struct Course {
    std::vector<Pit> pits;
    std::vector<float> checkpoints;
    std::vector<float> coins;
};

const json& rootNamed(const json& scene, const std::string& name) {
    static const json none = json::object();
    for (const json& object : scene["objects"]) {
        if (object.value("name", "") == name) return object;
    }
    return none;
}

std::vector<const json*> templatesUnder(const json& root, const std::vector<std::string>& names) {
    std::vector<const json*> found;
    const auto children = root.find("children");
    if (children == root.end()) return found;
    for (const json& child : *children) {
        const std::string name = child.value("template", "");
        if (std::find(names.begin(), names.end(), name) != names.end()) found.push_back(&child);
    }
    return found;
}

float along(const json& object) { return object["position"][0].get<float>(); }

Course courseOf(const std::string& level) {
    std::ifstream in(kAssets / "scenes" / (level + ".json"));
    const json scene = json::parse(in);
    Course course;
    // A pit's danger zone spans the pit: its X scale is the pit's length.
    for (const json* zone : templatesUnder(rootNamed(scene, "Hazards"), {"DangerZone"})) {
        const float half = (*zone)["scale"][0].get<float>() / 2;
        course.pits.push_back({along(*zone) - half, along(*zone) + half});
    }
    for (const json* checkpoint : templatesUnder(rootNamed(scene, "CheckPoints"), {"CHECKPOINT"}))
        course.checkpoints.push_back(along(*checkpoint));
    for (const json* coin : templatesUnder(rootNamed(scene, "Coins"), {"Coin", "SpinningCoin"}))
        course.coins.push_back(along(*coin));
    std::sort(course.pits.begin(), course.pits.end(),
              [](const Pit& a, const Pit& b) { return a.from < b.from; });
    return course;
}

bool anyBetween(const std::vector<float>& places, float from, float to) {
    return std::any_of(places.begin(), places.end(), [&](float x) { return x > from && x < to; });
}

class FairCourse : public ::testing::TestWithParam<std::string> {};

TEST_P(FairCourse, EveryPitHasACheckpointBeforeItAndCoinsOverIt) {
    const Course course = courseOf(GetParam());
    float sinceLastPit = 0.0f;
    for (const Pit& pit : course.pits) {
        EXPECT_TRUE(anyBetween(course.checkpoints, sinceLastPit, pit.from))
            << "no checkpoint between x = " << sinceLastPit << " and the pit at x = " << pit.from;
        EXPECT_TRUE(anyBetween(course.coins, pit.from, pit.to))
            << "no coin shows the way over the pit at x = " << pit.from;
        sinceLastPit = pit.to;
    }
}

GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(FairCourse);
INSTANTIATE_TEST_SUITE_P(BuildList, FairCourse, ::testing::ValuesIn(levels()),
                         [](const ::testing::TestParamInfo<std::string>& entry) {
                             return entry.param;
                         });

}  // namespace
