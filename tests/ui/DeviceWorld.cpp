/*
 * Builds and tears down the world the device tests run in, and gives them short ways to load a
 * scene, step frames and find objects. The constructor hands the world plain pointers to services
 * that the fixture itself owns, and registers the types before a scene can name them. The window
 * and the desktop are optional: a test calls openWindow or connectDesktop before the step that
 * needs them.
 */
#include "ui/DeviceWorld.h"

#include "core/ZorEvents.h"
#include "engine/core/RegistryBuilder.h"
#include "engine/ui/UiTypes.h"
#include "ui/ShareTypes.h"
#include "ui/ZorResolutionManager.h"

namespace device_testing {

namespace {

// Something costly a scene switches on or off with the display settings.
class CostlyEffect : public engine::Behaviour {};

}  // namespace

DeviceWorld::DeviceWorld() : store(engine::SettingsStore::open(folder / "data" / "progress.db")) {
    // Each test starts as a fresh process would.
    ZorEvents::EffectsEnabled = true;
    // This counter outlives a single test, and a manager that is not the first one counted leaves
    // the display settings alone.
    ZorResolutionManager::count = 0;
    engine::registerUiTypes(registry);
    registerShareTypes(registry);
    engine::registerType<CostlyEffect>(registry, "CostlyEffect");

    world = std::make_unique<engine::World>(registry);
    world->services().store = store.get();
    bridge = std::make_unique<engine::RecordingBridge>(world->messages());
    world->services().bridge = bridge.get();
    platform.setDataFolder(folder / "data");
    world->services().platform = &platform;
    input = std::make_unique<engine::Input>(*world);
    world->services().input = input.get();
    world->addSystem(*input);
    ui = std::make_unique<engine::Interface>(*world);
    ui->connect();
    scenes = std::make_unique<engine::SceneManager>(
        *world, std::filesystem::path(SIDESTUNT_SOURCE_DIR) / "tests/ui/data/device");
    world->services().scenes = scenes.get();
    world->addSystem(*scenes);
}

DeviceWorld::~DeviceWorld() {
    // Objects go first, while the services they may still use are alive; the fixture's members are
    // destroyed only after this body.
    world->destroyAllObjects();
    ui->disconnect();
    if (renderer) renderer->disconnect();
}

void DeviceWorld::openWindow(int width, int height) {
    engine::WindowSettings settings;
    settings.width = width;
    settings.height = height;
    settings.headless = true;
    settings.vsync = false;
    window = std::make_unique<engine::Window>(settings);
    renderer = std::make_unique<engine::Renderer>(*window);
    renderer->connect(*world, /*presentFrames=*/false);
    world->services().renderer = renderer.get();
    platform.display.setWindowSize(width, height);
    engine::Display::Outputs outputs;
    // Passes a resolution chosen later through the display on to the renderer: a 1280 x 720 window
    // is then drawn at 825 x 464 and keeps its own size.
    outputs.resolution = [this](int w, int h) { renderer->setScreenResolution(w, h); };
    platform.display.connect(std::move(outputs));
}

void DeviceWorld::connectDesktop(const std::filesystem::path& pictures, bool withClipboard) {
    engine::DesktopShell::Services services;
    if (withClipboard)
        services.copyText = [this](const std::string& text) { clipboard.push_back(text); };
    services.showToast = [this](const std::string& text) { toasts.push_back(text); };
    services.picturesFolder = pictures;
    platform.desktop.connect(std::move(services));
}

void DeviceWorld::load(const std::string& scene) {
    // A fatal assertion leaves only this function: the calling test carries on, with no frame run.
    ASSERT_TRUE(scenes->loadNow(scene)) << scene;
    frames(1);
}

void DeviceWorld::frames(int count) {
    for (int i = 0; i < count; ++i) world->runFrame(kFrame);
}

engine::SceneObject& DeviceWorld::object(const std::string& path) {
    engine::SceneObject* found = world->findByPath(path);
    if (found == nullptr) throw std::runtime_error("no object at " + path);
    return *found;
}

}  // namespace device_testing
