// The course mechanisms as the shipped levels use them: each one stands in at least one
// level of the build list, and the lift of desert05 really carries the autopilot's car
// up to the higher road instead of being driven across.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Program.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "support/AutopilotRun.h"
#include "support/TemporaryFolder.h"

namespace {

const std::filesystem::path kAssets = std::filesystem::path(SIDESTUNT_SOURCE_DIR) / "assets";

constexpr long kFrameCap = 3000;         // 100 s of game time: far more than any level takes
constexpr float kLiftLength = 8.0f;      // the platform reaches this far past the lift's root
constexpr float kStandingHeight = 1.5f;  // a car this close above the platform stands on it
constexpr float kLiftRise = 2.0f;        // desert05's upper road above the lower one

// The levels: every scene of the build list after the splash and the menu.
std::vector<std::string> levels() {
    std::ifstream in(kAssets / "build.json");
    const nlohmann::json build = nlohmann::json::parse(in);
    std::vector<std::string> names;
    for (size_t i = 2; i < build["scenes"].size(); ++i) names.push_back(build["scenes"][i]);
    return names;
}

// Every template placed and every component type given anywhere under an object.
void collectParts(const nlohmann::json& object, std::set<std::string>& parts) {
    if (auto found = object.find("template"); found != object.end()) parts.insert(*found);
    if (auto found = object.find("components"); found != object.end()) {
        for (const auto& component : *found) parts.insert(component.value("type", ""));
    }
    if (auto found = object.find("children"); found != object.end()) {
        for (const auto& child : *found) collectParts(child, parts);
    }
}

std::set<std::string> partsOfAllLevels() {
    std::set<std::string> parts;
    for (const std::string& level : levels()) {
        std::ifstream in(kAssets / "scenes" / (level + ".json"));
        const nlohmann::json scene = nlohmann::json::parse(in);
        for (const auto& object : scene["objects"]) collectParts(object, parts);
    }
    return parts;
}

TEST(ShippedLevels, UseEveryCourseMechanism) {
    const std::set<std::string> parts = partsOfAllLevels();
    const char* const kMechanisms[] = {
        "Lift",         "SwingingContainer", "RailwayCrossing", "CoinGate",      "SpinningCoin",
        "BreakableBox", "ObjectsHolder",     "ObjectPlacer",    "NitrousPickup", "MagnetPickup"};
    for (const char* mechanism : kMechanisms) {
        EXPECT_TRUE(parts.count(mechanism) == 1) << "no level uses " << mechanism;
    }
}

TEST(ShippedLevels, TheAutopilotRidesTheLiftOfDesert05) {
    testing_support::TemporaryFolder data;
    app::Options options = testing_support::autopilotRun("desert05", data.path());
    options.untilEnd = true;
    options.frames = kFrameCap;
    app::Program program(options);

    bool found = false;
    float lowestOnLift = 1e9f;
    float highestOnLift = -1e9f;
    program.onFrame([&](long) {
        engine::World& world = program.world();
        const engine::SceneObject* car = world.findWithTag("Player");
        const engine::SceneObject* lift = world.findByPath("Scripted/Lift1");
        const engine::SceneObject* platform = world.findByPath("Scripted/Lift1/Platform");
        if (car == nullptr || lift == nullptr || platform == nullptr) return;
        found = true;
        const engine::Vec3 at = car->transform().worldPosition();
        const float start = lift->transform().worldPosition().x;
        const float top = platform->transform().worldPosition().y;
        const bool over = at.x > start && at.x < start + kLiftLength;
        const bool standing = at.y > top && at.y - top < kStandingHeight;
        if (!over || !standing) return;
        lowestOnLift = std::min(lowestOnLift, at.y);
        highestOnLift = std::max(highestOnLift, at.y);
    });
    ASSERT_EQ(program.run(), 0);
    ASSERT_TRUE(found) << "desert05 has no car or no Scripted/Lift1 with its Platform";
    ASSERT_LT(lowestOnLift, highestOnLift) << "the car never stood on the lift";
    EXPECT_GT(highestOnLift - lowestOnLift, kLiftRise * 0.8f)
        << "the car crossed the lift without riding it up";
}

}  // namespace
