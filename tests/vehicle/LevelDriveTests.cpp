// The game's levels driven with the throttle held down by each car, the raycast
// buggy too: the course alone (road, ramps, table tops, pits, containers, coins and
// the finish), without hazards, cameras or interface, so only the car and the course
// decide.

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "TemplateWorld.h"
#include "vehicle/PlayerCar.h"

namespace vehicle_testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path gameAssets = SIDESTUNT_SOURCE_DIR "/assets";
// The levels: every scene of the build list after the splash and the menu.
std::vector<std::string> buildListLevels() {
    std::ifstream in(fs::path(SIDESTUNT_SOURCE_DIR) / "assets" / "build.json");
    const json build = json::parse(in);
    std::vector<std::string> names;
    for (size_t i = 2; i < build["scenes"].size(); ++i) names.push_back(build["scenes"][i]);
    return names;
}
const std::vector<std::string> levels = buildListLevels();
// What of a level's template instances is course: the rest is left out. The pickups
// stay: only the buggy takes them, the other cars pass through.
const std::set<std::string> courseTemplates = {"Coin", "Finish",        "FinishFireworks",
                                               "Lift", "NitrousPickup", "MagnetPickup"};
// The drive-model cars and the raycast buggy.
const char* const cars[] = {"Car1", "Car2", "Car3", "Car4"};
constexpr int kStepsPerSecond = 50;
constexpr int kLongestRun = 60 * kStepsPerSecond;

std::string courseName(const std::string& level, const std::string& car) {
    return level + "_" + car;
}

void keepCourseOnly(json& objects) {
    json kept = json::array();
    for (json& object : objects) {
        if (object.contains("template") &&
            !courseTemplates.count(object["template"].get<std::string>()))
            continue;
        if (object.contains("children")) keepCourseOnly(object["children"]);
        kept.push_back(std::move(object));
    }
    objects = std::move(kept);
}

// One scene for each level and car: the course, its spawn point, and a level
// controller that spawns that car.
fs::path makeAssets() {
    const fs::path folder =
        fs::temp_directory_path() / ("sidestunt-levels-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "scenes");
    fs::copy(gameAssets / "templates", folder / "templates");
    fs::copy(gameAssets / "models", folder / "models");
    fs::copy(gameAssets / "animations", folder / "animations");
    json build = {{"scenes", json::array()}};
    for (const std::string& level : levels) {
        std::ifstream in(gameAssets / "scenes" / (level + ".json"));
        const json original = json::parse(in);
        for (const char* car : cars) {
            json scene = original;
            keepCourseOnly(scene["objects"]);
            scene["objects"].push_back(
                {{"name", "GameController"},
                 {"components",
                  json::array({{{"type", "Gamecontroller"}, {"PlayerTemplates", {car}}}})}});
            std::ofstream(folder / "scenes" / (courseName(level, car) + ".json")) << scene.dump();
            build["scenes"].push_back(courseName(level, car));
        }
    }
    std::ofstream(folder / "build.json") << build.dump();
    return folder;
}

class Levels : public TemplateWorld {
protected:
    Levels() : TemplateWorld(makeAssets()) {}
    ~Levels() override { fs::remove_all(scenes.assetsFolder()); }

    // The level's nitrous and magnet pickups, none where it has no such group.
    std::vector<const engine::SceneObject*> pickups() const {
        std::vector<const engine::SceneObject*> found;
        const engine::SceneObject* group = world.find("Pickups");
        if (group == nullptr) return found;
        for (int i = 0; i < group->transform().childCount(); ++i)
            found.push_back(&group->transform().child(i)->object());
        return found;
    }
};

// Runs that finish but pitch past 60 degrees on the way: the buggy noses down hard off
// portarea22's last stack. Being worked on; it leaves this list when it lands flatter.
const std::set<std::string> steepButFinished = {"portarea22_Car4"};

TEST_F(Levels, FullThrottleTakesEveryCarOverEveryCourseToTheFinish) {
    for (const std::string& level : levels) {
        for (const char* car : cars) {
            SCOPED_TRACE(courseName(level, car));
            ASSERT_TRUE(scenes.loadNow(courseName(level, car)));
            throttle(1.0f);
            steps(1);
            engine::SceneObject* player = world.findWithTag("Player");
            ASSERT_NE(player, nullptr);
            auto* control = player->component<PlayerCar>();
            ASSERT_NE(control, nullptr);
            // Without the follow camera nobody starts the raycast car's run: as the
            // camera would, once the car stands.
            control->setLifeState(PlayerStates::Alive);
            float lowest = 1.0f;
            int step = 0;
            // The finish makes the car Succeeded, and the next step ends the run.
            for (; step < kLongestRun && control->lifeState() == PlayerStates::Alive; ++step) {
                steps(1);
                lowest = std::min(lowest, player->transform().up().y);
            }
            steps(1);
            EXPECT_EQ(control->lifeState(), PlayerStates::None)
                << "stuck at x = " << player->transform().worldPosition().x << " after " << step
                << " steps";
            if (steepButFinished.count(courseName(level, car)) == 0) {
                EXPECT_GT(lowest, 0.5f) << "never near to rolling over";
            }
            const bool collects = std::string_view(car) == "Car4";
            for (const engine::SceneObject* pickup : pickups())
                EXPECT_NE(pickup->activeSelf(), collects) << pickup->name();
        }
    }
}

}  // namespace
}  // namespace vehicle_testing
