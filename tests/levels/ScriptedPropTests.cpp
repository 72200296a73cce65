// The scripted props of the shipped levels, as the autopilot meets them in this process:
// a gate stays shut until the car drives through its sensor and is open by the time
// the car gets there, and the finish fires its fireworks when the car crosses it (and
// not before).

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Program.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "support/AutopilotRun.h"
#include "support/TemporaryFolder.h"
#include "vehicle/CarUserControl.h"

namespace {

const std::filesystem::path kAssets = std::filesystem::path(SIDESTUNT_SOURCE_DIR) / "assets";

constexpr long kFrameCap = 3000;  // 100 s of game time: far more than any level takes
constexpr float kDoorHalfHeight = 2.0f;
constexpr float kShutBottom = 0.3f;   // a door whose bottom is this low blocks the road
constexpr float kClearBottom = 3.0f;  // and one this high lets the car through
constexpr float kCarHalfLength = 2.5f;

app::Options autopilotToTheEnd(const std::string& scene, const std::filesystem::path& data) {
    app::Options options = testing_support::autopilotRun(scene, data);
    options.untilEnd = true;
    options.frames = kFrameCap;
    return options;
}

float worldX(const engine::SceneObject& object) { return object.transform().worldPosition().x; }

struct GateCase {
    const char* level;
    const char* gate;  // under the level's "Scripted" root; its sensor is <gate>Sensor
};

void PrintTo(const GateCase& entry, std::ostream* out) { *out << entry.level << "/" << entry.gate; }

const GateCase kGates[] = {
    {"desert07", "Gate1"},
    {"portarea07", "Gate1"},
};

class ScriptedGate : public ::testing::TestWithParam<GateCase> {};

TEST_P(ScriptedGate, IsShutUntilTheCarPassesItsSensorAndOpenWhenTheCarArrives) {
    const GateCase& entry = GetParam();
    testing_support::TemporaryFolder data;
    app::Program program(autopilotToTheEnd(entry.level, data.path()));
    const std::string root = std::string("Scripted/") + entry.gate;

    bool found = false;
    float sensorX = 0.0f;
    float gateX = 0.0f;
    float highestBottomBeforeSensor = -1e9f;
    bool arrived = false;
    float bottomOnArrival = 0.0f;
    program.onFrame([&](long) {
        engine::World& world = program.world();
        const engine::SceneObject* car = world.findWithTag("Player");
        const engine::SceneObject* sensor = world.findByPath(root + "Sensor");
        const engine::SceneObject* gate = world.findByPath(root);
        const engine::SceneObject* door = world.findByPath(root + "/Door");
        if (car == nullptr || sensor == nullptr || gate == nullptr || door == nullptr) return;
        found = true;
        sensorX = worldX(*sensor);
        gateX = worldX(*gate);
        const float carNose = worldX(*car) + kCarHalfLength;
        const float doorBottom = door->transform().worldPosition().y - kDoorHalfHeight;
        if (carNose < sensorX - 0.5f)
            highestBottomBeforeSensor = std::max(highestBottomBeforeSensor, doorBottom);
        if (!arrived && carNose >= gateX - 0.5f) {
            arrived = true;
            bottomOnArrival = doorBottom;
        }
    });
    ASSERT_EQ(program.run(), 0);
    ASSERT_TRUE(found) << entry.level << " has no car, " << root << ", its sensor or its door";
    ASSERT_LT(sensorX, gateX) << "the sensor must come before its gate";
    EXPECT_LT(highestBottomBeforeSensor, kShutBottom)
        << "the gate at x = " << gateX << " opened before the car reached its sensor";
    ASSERT_TRUE(arrived) << "the car never reached the gate at x = " << gateX;
    EXPECT_GT(bottomOnArrival, kClearBottom)
        << "the door was still low when the car got to the gate at x = " << gateX;
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, ScriptedGate, ::testing::ValuesIn(kGates),
                         [](const ::testing::TestParamInfo<GateCase>& entry) {
                             return std::string(entry.param.level) + "_" + entry.param.gate;
                         });

// The levels: every scene of the build list after the splash and the menu.
std::vector<std::string> levels() {
    std::ifstream in(kAssets / "build.json");
    const nlohmann::json build = nlohmann::json::parse(in);
    std::vector<std::string> names;
    for (size_t i = 2; i < build["scenes"].size(); ++i) names.push_back(build["scenes"][i]);
    return names;
}

const char* const kCrackers[] = {"Finish/CrackerNear", "Finish/CrackerMiddle", "Finish/CrackerFar"};

class FinishFireworks : public ::testing::TestWithParam<std::string> {};

TEST_P(FinishFireworks, StartWhenTheCarCrossesTheFinishAndNotBefore) {
    testing_support::TemporaryFolder data;
    app::Program program(autopilotToTheEnd(GetParam(), data.path()));
    bool sawFinish = false;
    float finishX = 0.0f;
    float carNoseWhenLit = -1.0f;
    int litOnFinishing = -1;
    program.onFrame([&](long) {
        engine::World& world = program.world();
        const engine::SceneObject* finish = world.findByPath("Finish");
        const auto* car = world.findComponent<CarUserControl>();
        if (finish == nullptr || car == nullptr) return;
        sawFinish = true;
        finishX = worldX(*finish);
        int lit = 0;
        for (const char* path : kCrackers) {
            const engine::SceneObject* cracker = world.findByPath(path);
            if (cracker != nullptr && cracker->activeInHierarchy()) ++lit;
        }
        if (lit > 0 && carNoseWhenLit < 0.0f)
            carNoseWhenLit = worldX(car->object()) + kCarHalfLength;
        // The car's state is Succeeded only for a moment: its place tells it has finished.
        if (litOnFinishing < 0 && worldX(car->object()) > finishX) litOnFinishing = lit;
    });
    ASSERT_EQ(program.run(), 0);
    ASSERT_TRUE(sawFinish) << GetParam() << " has no car or no object named Finish";
    ASSERT_GE(litOnFinishing, 0) << "the autopilot never crossed the finish of " << GetParam();
    EXPECT_EQ(litOnFinishing, 3) << "every burst goes off as the car finishes";
    EXPECT_GT(carNoseWhenLit, finishX - 1.0f)
        << "the fireworks went off before the car got to the finish at x = " << finishX;
}

GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(FinishFireworks);
INSTANTIATE_TEST_SUITE_P(BuildList, FinishFireworks, ::testing::ValuesIn(levels()),
                         [](const ::testing::TestParamInfo<std::string>& entry) {
                             return entry.param;
                         });

}  // namespace
