#include "app/Program.h"

#include <spdlog/spdlog.h>

#include <cstdio>
#include <nlohmann/json.hpp>

#include "app/Registration.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/WorldAudio.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/SettingsCommits.h"
#include "engine/storage/SettingsStore.h"

namespace app {

namespace {
constexpr float kHeadlessFrame = 1.0f / 30.0f;
}

std::filesystem::path assetsFolder(const Options& options) {
    if (options.assets) return *options.assets;
    if (const char* fromEnvironment = std::getenv("SIDESTUNT_ASSETS")) return fromEnvironment;
    return SIDESTUNT_ASSETS_DIR;
}

// Members are destroyed in reverse: the world goes first (its destroy hooks may
// still write settings), the store last (it commits what is left).
struct Program::Parts {
    engine::TypeRegistry registry;
    std::unique_ptr<engine::SettingsStore> store;
    std::unique_ptr<engine::SettingsCommits> commits;
    std::unique_ptr<engine::AudioSystem> audio;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::WorldAudio> worldAudio;
    std::unique_ptr<engine::SceneManager> scenes;
    std::unique_ptr<engine::Input> input;
};

Program::Program(Options given) : options(std::move(given)), parts(std::make_unique<Parts>()) {
    registerAllTypes(parts->registry);
    parts->store = engine::SettingsStore::open(engine::SettingsStore::defaultPath(options.dataDir));
    parts->commits = std::make_unique<engine::SettingsCommits>(*parts->store);
    engine::AudioSettings sound;
    sound.mode = options.headless ? engine::AudioMode::Loopback : engine::AudioMode::Device;
    sound.clipFolder = assetsFolder(options) / "audio";
    parts->audio = std::make_unique<engine::AudioSystem>(sound);
    parts->world = std::make_unique<engine::World>(parts->registry);
    engine::World& world = *parts->world;
    parts->worldAudio = std::make_unique<engine::WorldAudio>(world, *parts->audio);
    world.random().reseed(options.seed);
    world.services().store = parts->store.get();
    world.addSystem(*parts->commits);

    parts->input = std::make_unique<engine::Input>(world);
    world.services().input = parts->input.get();
    world.addSystem(*parts->input);

    parts->scenes = std::make_unique<engine::SceneManager>(world, assetsFolder(options));
    world.services().scenes = parts->scenes.get();
    world.addSystem(*parts->scenes);
}

Program::~Program() = default;

int Program::run() {
    engine::World& world = *parts->world;
    engine::SceneManager& scenes = *parts->scenes;

    std::string start = options.scene;
    if (start.empty()) {
        if (scenes.buildList().empty()) {
            spdlog::error("the build list is empty: nothing to start");
            return 1;
        }
        start = scenes.buildList().front();
    }
    if (!std::filesystem::exists(scenes.sceneFile(start))) {
        std::fprintf(stderr, "No scene named '%s'. Known scenes:\n", start.c_str());
        for (const std::string& name : scenes.buildList()) std::fprintf(stderr, "  %s\n", name.c_str());
        return 2;
    }
    if (options.audioOut && !parts->audio->startCapture(*options.audioOut)) return 1;
    if (!scenes.loadNow(start)) return 1;

    if (options.inputScript) {
        std::string error;
        if (!parts->input->loadScript(*options.inputScript, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }
    }

    if (!options.headless) {
        std::fprintf(stderr,
                     "This build has no window yet; run with --headless to play without one.\n");
        return 1;
    }

    long frames = 0;
    while (true) {
        if (options.frames && frames >= *options.frames) break;
        if (options.seconds && world.time().time >= *options.seconds - 1e-9) break;
        world.runFrame(kHeadlessFrame);
        ++frames;
    }

    nlohmann::json summary;
    summary["scene"] = world.activeSceneName();
    summary["frames"] = frames;
    summary["time"] = world.time().time;
    std::printf("%s\n", summary.dump().c_str());
    if (options.audioOut && !parts->audio->writeCapture()) return 1;
    return 0;
}

int validateFiles(const Options& options) {
    engine::TypeRegistry registry;
    registerAllTypes(registry);
    int failures = 0;
    for (const std::filesystem::path& file : options.validate) {
        const engine::LoadErrors errors =
            engine::SceneManager::validateFile(registry, assetsFolder(options), file);
        for (const engine::LoadError& error : errors) std::printf("%s\n", error.describe().c_str());
        if (!errors.empty()) ++failures;
    }
    if (failures == 0) {
        std::printf("%zu file(s) checked, no errors\n", options.validate.size());
        return 0;
    }
    return 1;
}

}  // namespace app
