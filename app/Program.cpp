#include "app/Program.h"

#include <spdlog/spdlog.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "app/AssetsFolder.h"
#include "app/Autopilot.h"
#include "app/CameraPose.h"
#include "app/DesktopServices.h"
#include "app/IdlePacing.h"
#include "app/Registration.h"
#include "app/ReplaySession.h"
#include "app/RunReport.h"
#include "app/SdkOverlay.h"
#include "app/StartupClock.h"
#include "app/WindowConventions.h"
#include "engine/anim/Animation.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/WorldAudio.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SimulatedHost.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/SettingsCommits.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Interface.h"
#include "sdk/AdsMgr.h"

namespace app {

namespace {

constexpr float kHeadlessFrame = 1.0f / 30.0f;

// A headless run's length in frames. --seconds counts frames, not game time: a
// paused game (time scale 0) must still come to the end of its run.
std::optional<long> headlessFrameLimit(const Options& options) {
    std::optional<long> limit = options.frames;
    if (options.seconds) {
        const auto frames = long(std::ceil((*options.seconds - 1e-9) / double(kHeadlessFrame)));
        limit = limit ? std::min(*limit, frames) : frames;
    }
    return limit;
}

// Nobody hears a headless run: it mixes only when its sound is written to a file,
// and then without any output device.
engine::AudioMode soundFor(const Options& options) {
    if (!options.headless) return engine::AudioMode::Device;
    return options.audioOut ? engine::AudioMode::Loopback : engine::AudioMode::Silent;
}

}  // namespace

std::filesystem::path assetsFolder(const Options& options) {
    if (options.assets) return *options.assets;
    if (const char* fromEnvironment = std::getenv("SIDESTUNT_ASSETS")) return fromEnvironment;
    return installedAssetsFolder(SIDESTUNT_ASSETS_DIR);
}

// Members are destroyed in reverse: the world goes first (its destroy hooks may
// still write settings), the store last (it commits what is left).
struct Program::Parts {
    engine::TypeRegistry registry;
    std::unique_ptr<engine::SettingsStore> store;
    std::unique_ptr<engine::SettingsCommits> commits;
    std::unique_ptr<engine::AudioSystem> audio;
    std::unique_ptr<engine::Platform> platform;
    std::unique_ptr<engine::SimulatedHost> sdkHost;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::PhysicsWorld> physics;
    std::unique_ptr<engine::WorldAudio> worldAudio;
    std::unique_ptr<engine::SceneManager> scenes;
    std::unique_ptr<engine::Input> input;
    std::unique_ptr<engine::Interface> ui;
    std::unique_ptr<Autopilot> autopilot;
    std::unique_ptr<RunReport> report;
    std::unique_ptr<ReplaySession> replay;
    std::unique_ptr<SdkOverlay> sdkOverlay;
    std::unique_ptr<engine::Animation> animation;
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<WindowConventions> windowConventions;
    std::unique_ptr<engine::Renderer> renderer;
    std::unique_ptr<CameraPose> cameraPose;

    ~Parts() {
        // Every object goes (with its disable and destroy hooks) while all the
        // services are still there; then the renderer leaves the world.
        if (world) world->destroyAllObjects();
        if (platform) platform->screen.connect({});
        if (platform) disconnectDisplay(*platform);
        if (ui) ui->disconnect();
        if (world && cameraPose) world->removeSystem(*cameraPose);
        if (renderer) renderer->disconnect();
    }
};

bool Program::runEnded() const {
    if (parts->autopilot && options.scene.empty())
        return parts->autopilot->backAtMenu(*parts->world);
    return parts->report->ended();
}

Program::Program(Options given, Clock::time_point launchedAt)
    : options(std::move(given)), launched(launchedAt), parts(std::make_unique<Parts>()) {
    registerAllTypes(parts->registry);
    // A replay leaves the saved progress as it was.
    parts->store =
        options.replay
            ? engine::SettingsStore::inMemory()
            : engine::SettingsStore::open(engine::SettingsStore::defaultPath(options.dataDir));
    parts->commits = std::make_unique<engine::SettingsCommits>(*parts->store);
    engine::AudioSettings sound;
    sound.mode = soundFor(options);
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
    // The interface reads this frame's pointer, so it comes after input.
    parts->ui = std::make_unique<engine::Interface>(world);
    parts->ui->connect();
    parts->ui->setScreenSize(options.width, options.height);
    parts->animation = std::make_unique<engine::Animation>(world, assetsFolder(options));
    world.services().animation = parts->animation.get();
    world.addSystem(*parts->animation);

    // Physics joins the frame loop (and the world's services) by itself.
    parts->physics = std::make_unique<engine::PhysicsWorld>(world);

    parts->platform = std::make_unique<engine::Platform>();
    world.services().platform = parts->platform.get();
    parts->platform->allowDeveloperKeys(options.developer);
    if (options.date) parts->platform->device.setToday(*options.date);
    engine::Links& links = parts->platform->links;
    links.setAddress(engine::Link::DeveloperPage, options.developerPage);
    links.setAddress(engine::Link::SocialPage, options.socialPage);
    links.setAddress(engine::Link::SiblingGame, options.siblingGame);
    // A headless run opens nothing on the desktop; it only logs what it would open.
    links.allowDesktopOpener(!options.headless);
    engine::SimulatedHost::Options sdk;
    sdk.channel = options.channel;
    sdk.failAds = options.sdkFail;
    parts->sdkHost = std::make_unique<engine::SimulatedHost>(world, sdk);
    world.services().bridge = parts->sdkHost.get();
    connectDesktop(*parts->platform, *parts->sdkHost, parts->store->path().parent_path(),
                   options.width, options.height);
    world.addSystem(*parts->sdkHost);
    parts->sdkOverlay = std::make_unique<SdkOverlay>(world, *parts->sdkHost);
    world.addSystem(*parts->sdkOverlay);

    // After physics: it samples the car once the step's contacts are in.
    parts->report = std::make_unique<RunReport>(world);
    world.addSystem(*parts->report);

    parts->scenes = std::make_unique<engine::SceneManager>(world, assetsFolder(options));
    world.services().scenes = parts->scenes.get();
    world.addSystem(*parts->scenes);
}

Program::~Program() = default;

engine::World& Program::world() { return *parts->world; }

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
        for (const std::string& name : scenes.buildList())
            std::fprintf(stderr, "  %s\n", name.c_str());
        return 2;
    }
    if (auto failed = openReplaySession(options, world, *parts->input, *parts->store, scenes, start,
                                        parts->replay))
        return *failed;
    if (parts->replay) world.addSystem(*parts->replay);
    const std::optional<long> frameLimit =
        options.headless ? headlessFrameLimit(options) : options.frames;
    // The file holds the run's sound and no more, whatever the mixer is asked for.
    const double captureSeconds = frameLimit && options.headless
                                      ? double(*frameLimit) * double(kHeadlessFrame)
                                      : std::numeric_limits<double>::infinity();
    if (options.audioOut && !parts->audio->startCapture(*options.audioOut, captureSeconds))
        return 1;
    if (!scenes.loadNow(start)) return 1;
    if (options.demoBuild) AdsMgr::markDemoBuild(world);

    if (options.autopilot) {
        // Without a scene the run starts at the splash, and the autopilot plays as a
        // new player would, through the menus to a level and back.
        parts->autopilot = std::make_unique<Autopilot>(options.scene.empty());
        parts->input->setDriver(parts->autopilot.get());
    }
    if (options.inputScript) {
        std::string error;
        if (!parts->input->loadScript(*options.inputScript, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }
    }

    // A headless run draws only when it must write a screenshot, into an offscreen
    // window; a windowed run always draws.
    if (!options.headless || options.screenshot) {
        parts->windowConventions = std::make_unique<WindowConventions>(world, options);
        engine::WindowSettings settings;
        settings.width = parts->windowConventions->placement().width;
        settings.height = parts->windowConventions->placement().height;
        settings.headless = options.headless;
        // A benchmark draws as fast as it can, paced by nothing.
        const bool benchmark = options.benchmark && options.replay && !options.headless;
        settings.vsync = !options.headless && !benchmark;
        try {
            parts->window = std::make_unique<engine::Window>(settings);
        } catch (const engine::WindowError& error) {
            std::fprintf(stderr, "%s\n", error.what());
            return 1;
        }
        // Paced to 60 frames a second where vsync is not available.
        if (!options.headless && !benchmark) parts->window->setTargetFrameRate(60);
        engine::Window* window = parts->window.get();
        parts->windowConventions->attach(*window);
        parts->renderer = std::make_unique<engine::Renderer>(*parts->window);
        parts->renderer->setTextureFolder(assetsFolder(options) / "textures");
        // Before the renderer joins: it reads the cameras after the pose is set.
        if (options.cameraPose) {
            parts->cameraPose = std::make_unique<CameraPose>(world, *parts->renderer,
                                                             *parsePose(*options.cameraPose));
            world.addSystem(*parts->cameraPose);
        }
        parts->renderer->connect(world, /*presentFrames=*/!options.headless);
        world.services().renderer = parts->renderer.get();
        connectDisplay(*parts->platform, *parts->sdkHost, *window, *parts->renderer);
        // A picture is drawn once and kept, so it gets the top quality.
        parts->platform->display.setQuality(
            options.quality    ? *options.quality
            : options.headless ? engine::Display::kTopQuality
                               : engine::Display::qualityFor(window->width(), window->height()));
    }

    // Only the menu stands still: in a level the car rolls on with nobody touching.
    const bool benchmarkRun = options.benchmark && options.replay;
    std::optional<IdlePacing> idlePacing;
    if (!options.headless && !benchmarkRun) idlePacing.emplace();
    constexpr int kMenuBuildIndex = 1;

    long frames = 0;
    StartupClock startup(launched);
    auto last = std::chrono::steady_clock::now();
    const auto began = last;
    while (true) {
        if (frameLimit && frames >= *frameLimit) break;
        // A window's --seconds is real time, which runs on while the game is paused.
        if (!options.headless && options.seconds &&
            world.time().unscaledTime >= *options.seconds - 1e-9)
            break;
        if (parts->window &&
            !parts->windowConventions->pumpEvents(*parts->renderer, *parts->input)) {
            break;
        }
        const bool lastFrame = frameLimit && frames + 1 == *frameLimit;
        if (options.screenshot && lastFrame)
            parts->renderer->captureScreenshot(*options.screenshot);
        float delta = kHeadlessFrame;
        if (!options.headless) {
            // Real frame time, held below a tenth of a second so a stall (a dragged
            // window) does not throw the car through the ground.
            const auto now = std::chrono::steady_clock::now();
            delta = std::min(0.1f, std::chrono::duration<float>(now - last).count());
            last = now;
        }
        const auto frameStart = std::chrono::steady_clock::now();
        if (idlePacing) {
            const bool standsStill = world.activeSceneBuildIndex() == kMenuBuildIndex &&
                                     !parts->input->anyKey() && !parts->autopilot;
            parts->renderer->setDrawingFrames(
                idlePacing->drawFrame(frameStart, !standsStill || parts->window->playerActed()));
        }
        // A replay played fast runs more recorded frames per drawn one, each of its
        // own length: the run stays the one recorded.
        const int batch = parts->replay ? parts->replay->framesPerDraw() : 1;
        for (int frame = 1; frame <= batch; ++frame) {
            if (parts->renderer && !options.headless)
                parts->renderer->presentFrames(frame == batch);
            world.runFrame(parts->replay ? parts->replay->frameTime(delta) : delta);
        }
        if (idlePacing)
            parts->window->waitForEvent(
                idlePacing->waitAfterFrame(frameStart, std::chrono::steady_clock::now()));
        if (parts->window)
            parts->window->keepScreenOn(parts->platform->device.sleepTimeout() ==
                                        engine::Device::kNeverSleep);
        ++frames;
        startup.firstFrameDone();
        if (frameObserver) frameObserver(frames);
        if (parts->platform->quitRequested()) break;
        if (options.untilEnd && runEnded()) break;
        if (parts->replay && parts->replay->playedOut()) break;
    }
    if (parts->windowConventions) parts->windowConventions->keepPlacement();
    if (options.screenshot) {
        const engine::ScreenshotResult& shot = parts->renderer->lastScreenshot();
        if (!shot.written) {
            std::fprintf(
                stderr, "screenshot not written: %s\n",
                shot.error.empty() ? "no frame was drawn (give --frames N)" : shot.error.c_str());
            return 1;
        }
    }

    nlohmann::json summary;
    parts->report->write(summary);
    summary["frames"] = frames;
    startup.report(summary);
    if (options.benchmark && options.replay && parts->window) {
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        summary = {{"benchmark", "replay"},
                   {"frames", frames},
                   {"seconds", seconds},
                   {"fps", seconds > 0.0 ? double(frames) / seconds : 0.0}};
    }
    // A replay that was not kept, or did not play back as recorded, fails the run.
    const bool replayKept = !parts->replay || parts->replay->finish(summary);
    std::printf("%s\n", summary.dump().c_str());
    if (options.audioOut && !parts->audio->writeCapture()) return 1;
    return replayKept && !(parts->replay && parts->replay->mismatches() > 0) ? 0 : 1;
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
