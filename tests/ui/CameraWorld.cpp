/*
 * Builds a small data folder for camera tests and a world that plays it. The camera template and
 * animations are copied from the game's assets, while the car, the scenes and the scene list are
 * generated. The constructor fills the folder, registers the types and hooks up the systems. A
 * test then calls loadCourse, and reaches the camera's and the car's parts through accessors that
 * throw when one is missing.
 */
#include "CameraWorld.h"

#include <stdlib.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "app/Registration.h"

namespace camera_testing {
namespace {

const std::filesystem::path kGameAssets = std::filesystem::path(SIDESTUNT_SOURCE_DIR) / "assets";

using nlohmann::json;

void write(const std::filesystem::path& file, const json& content) {
    std::filesystem::create_directories(file.parent_path());
    // The unnamed stream closes at the end of this statement, so the file is complete before
    // anything reads it.
    std::ofstream(file) << content.dump(1);
}

// The car as the game builds it: body, box hull, four wheels, drive model, controller
// (off until the camera hands over).
json carTemplate() {
    // The child objects and the paths to them are filled in the same loop, so the names the
    // controller looks for match the wheels that exist.
    json wheels = json::array();
    json wheelPaths = json::array();
    // Offsets from the car's origin as x, y, z: wheels 0 and 1 sit at positive z, 2 and 3 at
    // negative z.
    const float mounts[4][3] = {
        {-0.8f, -0.35f, 1.3f}, {0.8f, -0.35f, 1.3f}, {-0.8f, -0.35f, -1.3f}, {0.8f, -0.35f, -1.3f}};
    for (int i = 0; i < 4; ++i) {
        const std::string name = "Wheel" + std::to_string(i);
        wheels.push_back({{"name", name},
                          {"position", {mounts[i][0], mounts[i][1], mounts[i][2]}},
                          {"components", {{{"type", "WheelCollider"}, {"radius", 0.35}}}}});
        wheelPaths.push_back(name);
    }
    return {{"name", "Car"},
            {"tag", "Player"},
            {"rotation", {0, 90, 0}},
            {"components",
             {{{"type", "Rigidbody"}, {"mass", 1000}},
              {{"type", "BoxCollider"}, {"size", {1.6, 0.5, 4.0}}},
              {{"type", "CarController"},
               {"m_WheelColliders", wheelPaths},
               {"m_FullTorqueOverAllWheels", 2500}},
              {{"type", "CarUserControl"}, {"enabled", false}}}},
            {"children", wheels}};
}

json course() {
    json objects = json::array();
    // Ground in pieces of 40 m: longer boxes make the wheels' rays miss.
    for (int piece = 0; piece < 4; ++piece) {
        // Centres at -10, 30, 70 and 110 with a length of 40 make the pieces meet edge to edge
        // from -30 to 130. A centre at -0.5 and a height of 1 put the top at 0.
        objects.push_back({{"name", "Ground" + std::to_string(piece)},
                           {"position", {-10 + 40 * piece, -0.5, 0}},
                           {"components", {{{"type", "BoxCollider"}, {"size", {40, 1, 20}}}}}});
    }
    objects.push_back(
        {{"name", "SpawnPoint"}, {"tag", "SpawnPoint"}, {"position", {kSpawnX, 1.2, 0}}});
    objects.push_back({{"name", "Finish"}, {"position", {kFinishX, 0, 0}}});
    objects.push_back({{"template", "MainCamera"}});
    // The car starts exactly on the spawn point. Its wheel mounts are 0.35 below its origin, so
    // from 1.2 they begin 0.85 above the ground.
    objects.push_back({{"template", "Car"}, {"position", {kSpawnX, 1.2, 0}}});
    return {{"objects", objects}};
}

// The game's own camera template and fly-over sets, with the test course.
const std::filesystem::path& withCourse(const std::filesystem::path& folder) {
    // copy_file does not create missing folders, so this one has to exist first.
    std::filesystem::create_directories(folder / "templates");
    std::filesystem::copy_file(kGameAssets / "templates/MainCamera.json",
                               folder / "templates/MainCamera.json");
    // Without the recursive option, files directly in the folder are copied but its subfolders are
    // not.
    std::filesystem::copy(kGameAssets / "animations", folder / "animations");
    write(folder / "templates/Car.json", carTemplate());
    json names = json::array();
    for (const std::string& name : courseNames()) {
        // Every scene gets the same course, so only its name can make two of them behave
        // differently.
        write(folder / "scenes" / (name + ".json"), course());
        names.push_back(name);
    }
    write(folder / "build.json", {{"scenes", names}});
    // Handing the folder back lets the constructor fill it inside its initialiser list.
    return folder;
}

template <class T>
T& required(T* found, const char* what) {
    if (found == nullptr) throw std::runtime_error(std::string("missing ") + what);
    return *found;
}

}  // namespace

std::vector<std::string> courseNames() {
    // The mixed case matters: these names become both the scene files' names and the entries in
    // build.json.
    return {"desert01", "desert03",   "Desert15",   "Desert17",   "desert18",
            "DESERT20", "portarea07", "PortArea18", "portarea01", "bonusdesert17b"};
}

// `assets` must be initialised before `scenes`, whose argument writes the course files into that
// folder.
CameraWorld::CameraWorld()
    : scenes(world, withCourse(assets.path())), animation(world, assets.path()) {
    app::registerAllTypes(registry);
    world.services().scenes = &scenes;
    world.services().animation = &animation;
    world.services().input = &input;
    world.addSystem(scenes);
    world.addSystem(input);
    world.addSystem(animation);
}

// Members are destroyed after this body, so while the objects go, the systems that the services
// point to still exist.
CameraWorld::~CameraWorld() { world.destroyAllObjects(); }

void CameraWorld::loadCourse(const std::string& sceneName) {
    if (!scenes.loadNow(sceneName)) throw std::runtime_error("cannot load " + sceneName);
    // One frame lets the loaded objects run their first-frame hooks before the test looks at them.
    frames(1);
}

engine::SceneObject& CameraWorld::camera() {
    // Looked up on each call, so after another load it finds the new camera; a reference kept from
    // before may no longer be valid.
    return required(world.findWithTag("MainCamera"), "main camera");
}

CarFollowCamera& CameraWorld::followCamera() {
    return required(camera().component<CarFollowCamera>(), "follow camera");
}

LoadAnimator& CameraWorld::flyOver() {
    return required(camera().component<LoadAnimator>(), "fly-over");
}

engine::Animator& CameraWorld::cameraAnimator() {
    return required(camera().component<engine::Animator>(), "camera animator");
}

CarUserControl& CameraWorld::car() {
    return required(world.findComponent<CarUserControl>(), "car");
}

}  // namespace camera_testing
