// A car template that cannot drive: scene validation names what is missing, and a
// level that would spawn it starts without a car and says why in the log.

#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "TemplateWorld.h"

namespace vehicle_testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Each row of the fault table becomes one car template and one level in a temporary copy of the
// assets, and the row's name ties the template, the level and the log text together. The copy has
// to be complete before the base fixture receives its folder, so it is built while the
// constructor's arguments are evaluated. The test then takes each row through validation of the
// template file, a load of the level and a search of the captured log. World and log are shared by
// the rows, so what one row leaves behind is still there for the next.
const fs::path gameAssets = SIDESTUNT_SOURCE_DIR "/assets";

json readJson(const fs::path& file) {
    std::ifstream in(file);
    return json::parse(in);
}

// Erases the first match only and returns at once, because the erase invalidates the iterator. A
// type that isn't there fails the test, so a case can't pass without its fault.
void removeComponent(json& object, const std::string& type) {
    auto& parts = object["components"];
    for (auto it = parts.begin(); it != parts.end(); ++it) {
        if ((*it)["type"] == type) {
            parts.erase(it);
            return;
        }
    }
    ADD_FAILURE() << "the car has no " << type;
}

// The result refers into the given JSON, so edits through it change the car itself. When nothing
// matches, the failure is recorded and the whole object is returned just to have something to
// refer to.
json& component(json& object, const std::string& type) {
    for (json& part : object["components"]) {
        if (part["type"] == type) return part;
    }
    ADD_FAILURE() << "the car has no " << type;
    return object;
}

struct Fault {
    const char* name;             // template and level name
    void (*breakCar)(json& car);  // null: the car as the game ships it
    const char* reported;         // part of the validation message; null: none expected
};

// The unchanged car is the control: it shows that the generated level does spawn a car, so an
// empty result in the other rows comes from their fault. Erasing index 3 takes the fourth wheel,
// which leaves the 3 entries the message reports.
const Fault faults[] = {
    {"AsShipped", nullptr, nullptr},
    {"ThreeWheels", [](json& car) { component(car, "CarController")["m_WheelColliders"].erase(3); },
     "m_WheelColliders: needs 4 entries in wheel order, has 3"},
    {"NoRigidbody", [](json& car) { removeComponent(car, "Rigidbody"); }, "no Rigidbody"},
    {"NoDriveModel", [](json& car) { removeComponent(car, "CarController"); }, "no CarController"},
};

// The game's templates, the broken cars made from Car1, and one level for each.
fs::path makeAssets() {
    // The process id keeps test processes that run at the same time out of each other's folder.
    const fs::path folder =
        fs::temp_directory_path() / ("sidestunt-brokencars-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    // This also creates the parent folder, which the copies below need because each creates only
    // its own last directory.
    fs::create_directories(folder / "scenes");
    fs::copy(gameAssets / "templates", folder / "templates");
    fs::copy(gameAssets / "models", folder / "models");
    json build = {{"scenes", json::array()}};
    for (const Fault& fault : faults) {
        // Read afresh for each row, so that one row's fault doesn't carry over into the next car.
        json car = readJson(gameAssets / "templates" / "Car1.json");
        car["name"] = fault.name;
        if (fault.breakCar != nullptr) fault.breakCar(car);
        std::ofstream(folder / "templates" / (std::string(fault.name) + ".json")) << car.dump(1);
        // The road is 1 high and centred at -0.5, which puts its top at y = 0 and the spawn point
        // 1.2 above it.
        const json level = {
            {"objects",
             json::array({
                 {{"name", "Road"},
                  {"tag", "Ground"},
                  {"position", {0, -0.5, 0}},
                  {"components", json::array({{{"type", "BoxCollider"}, {"size", {40, 1, 6}}}})}},
                 {{"name", "SpawnPoint"}, {"tag", "SpawnPoint"}, {"position", {4, 1.2, 0}}},
                 {{"name", "GameController"},
                  {"components",
                   json::array({{{"type", "Gamecontroller"}, {"PlayerTemplates", {fault.name}}}})}},
             })}};
        std::ofstream(folder / "scenes" / (std::string(fault.name) + ".json")) << level.dump(1);
        build["scenes"].push_back(fault.name);
    }
    std::ofstream(folder / "build.json") << build.dump();
    return folder;
}

class BrokenCars : public TemplateWorld {
protected:
    BrokenCars() : TemplateWorld(makeAssets()) {
        // Keeps the latest 64 messages; older ones drop out and can no longer be found.
        log = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(64);
        spdlog::default_logger()->sinks().push_back(log);
    }
    // The default logger outlives the fixture, so the sink has to be taken off it or it would go
    // on collecting in later tests. The base class still exists here, so its assets folder can be
    // asked for.
    ~BrokenCars() override {
        auto& sinks = spdlog::default_logger()->sinks();
        sinks.erase(std::remove(sinks.begin(), sinks.end(), log), sinks.end());
        fs::remove_all(scenes.assetsFolder());
    }
    bool logged(const std::string& text) const {
        for (const std::string& line : log->last_formatted()) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }

    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> log;
};

TEST_F(BrokenCars, AreReportedByValidationAndNotSpawned) {
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.name);
        const fs::path file =
            scenes.assetsFolder() / "templates" / (std::string(fault.name) + ".json");
        const engine::LoadErrors problems =
            engine::SceneManager::validateFile(registry, scenes.assetsFolder(), file);
        bool named = false;
        for (const engine::LoadError& problem : problems) {
            // One matching problem is enough, and further ones are allowed. The null test comes
            // first because a null pointer can't be searched for.
            named = named || (fault.reported != nullptr &&
                              problem.describe().find(fault.reported) != std::string::npos);
        }

        ASSERT_TRUE(scenes.loadNow(fault.name));
        steps(3);
        // The first row leaves a car in the world, so the empty result expected of the second also
        // needs the level load to have removed it.
        const std::vector<engine::SceneObject*> cars = world.findAllWithTag("Player");
        if (fault.reported == nullptr) {
            // The message after << is evaluated only on failure, so front() isn't called on an
            // empty list.
            EXPECT_TRUE(problems.empty()) << problems.front().describe();
            EXPECT_EQ(cars.size(), 1u);
        } else {
            EXPECT_TRUE(named) << "validation names the fault";
            EXPECT_TRUE(cars.empty()) << "a car that cannot drive is not spawned";
            // Lines from earlier rows may still be in the buffer; the template's name in the text
            // ties the match to this row.
            EXPECT_TRUE(logged(std::string("car template '") + fault.name + "' not spawned"))
                << "and says so";
            EXPECT_TRUE(logged(fault.reported));
        }
    }
}

}  // namespace
}  // namespace vehicle_testing
