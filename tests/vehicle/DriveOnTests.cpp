// The game's cars stopped where a player stops them: on the flat with no input, at
// the foot of each kind of ramp the levels hold, and at the top of each kind of
// down-slope with the nose-down tilt held. A stopped car must stay put without
// input and must always be able to drive on with full throttle.

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "TemplateWorld.h"

namespace vehicle_testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int kStepsPerSecond = 50;
constexpr float kSpawnHeight = 1.2f;      // the levels' spawn points stand 1.2 m over the road
constexpr float kCourseSpacing = 150.0f;  // metres between the test's courses
// The levels: every scene of the build list after the splash and the menu.
std::vector<std::string> buildListLevels() {
    std::ifstream in(fs::path(SIDESTUNT_SOURCE_DIR) / "assets" / "build.json");
    const json build = json::parse(in);
    std::vector<std::string> names;
    for (size_t i = 2; i < build["scenes"].size(); ++i) names.push_back(build["scenes"][i]);
    return names;
}
const std::vector<std::string> kLevels = buildListLevels();

// A wedge of a level's course: metres along X and up.
using Slope = std::pair<float, float>;  // length, rise

// Every distinct ramp shape of the levels, up (rising along +X) or down.
std::set<Slope> levelSlopes(bool falling) {
    std::set<Slope> found;
    auto visit = [&](const json& objects, auto& self) -> void {
        for (const json& object : objects) {
            if (object.contains("children")) self(object["children"], self);
            if (!object.contains("components")) continue;
            for (const json& part : object["components"]) {
                if (part.value("type", "") != "MeshCollider" || part.value("mesh", "") != "wedge")
                    continue;
                const bool turned = object.contains("rotation") && object["rotation"][1] == 180;
                if (turned != falling) continue;
                found.insert({part["size"][0].get<float>(), part["size"][1].get<float>()});
            }
        }
    };
    for (const std::string& level : kLevels) {
        std::ifstream in(fs::path(SIDESTUNT_SOURCE_DIR) / "assets" / "scenes" / (level + ".json"));
        const json scene = json::parse(in);
        visit(scene["objects"], visit);
    }
    return found;
}

class DriveOn : public TemplateWorld {
protected:
    void tilt(float horizontal) {
        engine::InputEvent event;
        event.type = engine::InputEvent::Type::Axis;
        event.axis = "Horizontal";
        event.value = horizontal;
        input.push(event);
    }

    float x(const SpawnedCar& car) const { return car.object->transform().worldPosition().x; }

    // Steps until the car is past `goal` or `seconds` have gone; true when it got there.
    bool reaches(const SpawnedCar& car, float goal, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * kStepsPerSecond); ++i) {
            steps(1);
            if (x(car) > goal) return true;
        }
        return false;
    }

    void remove(const SpawnedCar& car) {
        throttle(0.0f);
        tilt(0.0f);
        world.destroy(car.object);
        steps(1);
    }
};

TEST_F(DriveOn, ACarWithoutInputStaysWhereItWasSetDown) {
    road(-20.0f, 60.0f);
    for (const char* name : kCarTemplates) {
        SCOPED_TRACE(name);
        const SpawnedCar car = spawn(name, {4.0f, kSpawnHeight, 0.0f});
        ASSERT_NE(car.object, nullptr);
        steps(40 * kStepsPerSecond);
        EXPECT_NEAR(x(car), 4.0f, 0.3f) << "rolled off by itself";
        EXPECT_TRUE(car.allWheelsDown());
        remove(car);
    }
}

TEST_F(DriveOn, AStoppedCarClimbsEveryKindOfRampTheLevelsHoldWithFullThrottle) {
    const std::set<Slope> slopes = levelSlopes(false);
    ASSERT_FALSE(slopes.empty());
    // Each ramp on a course of its own: road, the ramp, road on top.
    float start = 0.0f;
    std::vector<std::pair<Slope, float>> courses;
    for (const Slope& slope : slopes) {
        const float foot = start + 20.0f;
        road(start, foot);
        ramp(foot, slope.first, 0.0f, slope.second);
        road(foot + slope.first, start + kCourseSpacing - 10.0f, slope.second);
        courses.push_back({slope, foot});
        start += kCourseSpacing;
    }
    for (const auto& [slope, foot] : courses) {
        for (const char* name : kCarTemplates) {
            SCOPED_TRACE(std::string(name) + " on a ramp " + std::to_string(slope.first) +
                         " m long rising " + std::to_string(slope.second) + " m");
            // Stopped with the front tyres a hand's width from the ramp's foot.
            const SpawnedCar car = spawn(name, {foot - 2.4f, kSpawnHeight, 0.0f});
            ASSERT_NE(car.object, nullptr);
            steps(2 * kStepsPerSecond);
            throttle(1.0f);
            EXPECT_TRUE(reaches(car, foot + slope.first + 4.0f, 15.0f))
                << "stuck at x = " << x(car) - foot << " m past the foot";
            remove(car);
        }
    }
}

TEST_F(DriveOn, AStoppedCarDrivesDownEveryKindOfSlopeWithTheNoseDownTiltHeld) {
    const std::set<Slope> slopes = levelSlopes(true);
    ASSERT_FALSE(slopes.empty());
    // Each slope on a course of its own: raised road, the slope, road at its foot.
    float start = 0.0f;
    std::vector<std::pair<Slope, float>> courses;
    for (const Slope& slope : slopes) {
        const float top = start + 20.0f;
        road(start, top, slope.second);
        ramp(top, slope.first, 0.0f, slope.second, true);
        road(top + slope.first, start + kCourseSpacing - 10.0f);
        courses.push_back({slope, top});
        start += kCourseSpacing;
    }
    for (const auto& [slope, top] : courses) {
        for (const char* name : kCarTemplates) {
            SCOPED_TRACE(std::string(name) + " on a slope " + std::to_string(slope.first) +
                         " m long falling " + std::to_string(slope.second) + " m");
            // Stopped with the front tyres at the slope's edge.
            const SpawnedCar car = spawn(name, {top - 2.0f, slope.second + kSpawnHeight, 0.0f});
            ASSERT_NE(car.object, nullptr);
            steps(2 * kStepsPerSecond);
            throttle(1.0f);
            tilt(1.0f);
            EXPECT_TRUE(reaches(car, top + slope.first + 10.0f, 15.0f))
                << "stuck at x = " << x(car) - top << " m past the edge";
            EXPECT_GT(car.uprightness(), 0.5f) << "tipped over the edge";
            remove(car);
        }
    }
}

}  // namespace
}  // namespace vehicle_testing
