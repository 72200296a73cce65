/*
 * Builds the world each level menu test runs in and takes it down again. The constructor opens the
 * store, registers the component types, hands the store, bridge, platform, input and scene manager
 * to the world as services, and fills a temporary assets folder with links into the source tree.
 * Tests then write or pick a scene, load it, advance time in fixed frames and look objects up by
 * path. Clips heard and the main menu mode are static, so they are reset here rather than
 * vanishing with the world.
 */
#include "menus/LevelMenuWorld.h"

#include <fstream>
#include <stdexcept>

#include "core/GameCoreTypes.h"
#include "core/Sender.h"
#include "core/ZorEvents.h"
#include "engine/core/CallList.h"
#include "engine/core/RegistryBuilder.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"
#include "menus/MenuTypes.h"
#include "sdk/AdsMgr.h"
#include "sdk/SdkTypes.h"
#include "ui/HudTypes.h"

namespace menu_testing {

// One list shared by every listener, so clips stay readable after the scene that held the listener
// is gone.
std::vector<std::string>& ClickListener::heard() {
    static std::vector<std::string> lines;
    return lines;
}

void ClickListener::onEnable() {
    ZorEvents::PlaySingleShotClip.subscribe<&ClickListener::PlayOnce>(*this);
}

void ClickListener::onDisable() {
    ZorEvents::PlaySingleShotClip.unsubscribe<&ClickListener::PlayOnce>(*this);
}

// A clip sent without text is kept as an empty string, so the number of entries still equals the
// number of sounds.
void ClickListener::PlayOnce(const Sender& sender) {
    heard().push_back(std::string(sender.text().value_or("")));
}

LevelMenuWorld::LevelMenuWorld()
    : store(engine::SettingsStore::open(folder.path() / "progress.db")) {
    ClickListener::heard().clear();
    // Each test starts as a fresh process would.
    ZorEvents::mainMenuMode = MainMenuMode::NormalMode;
    engine::registerCallListType(registry);
    engine::registerRenderTypes(registry);
    engine::registerUiTypes(registry);
    registerGameCoreTypes(registry);
    registerSdkTypes(registry);
    registerMenuTypes(registry);
    // The stars of the level buttons.
    registerHudTypes(registry);
    engine::registerType<ClickListener>(registry, "ClickListener");

    world = std::make_unique<engine::World>(registry);
    world->services().store = store.get();
    bridge = std::make_unique<engine::RecordingBridge>(world->messages());
    bridge->setAnswer("getChannel", std::string("xiaomi"));
    world->services().bridge = bridge.get();
    world->services().platform = &platform;
    input = std::make_unique<engine::Input>(*world);
    world->services().input = input.get();
    world->addSystem(*input);
    ui = std::make_unique<engine::Interface>(*world);
    ui->connect();

    const std::filesystem::path source = SIDESTUNT_SOURCE_DIR;
    const std::filesystem::path assets = folder.path() / "assets";
    scenesFolder = assets / "scenes";
    std::filesystem::create_directories(scenesFolder);
    // Templates and thumbnails are linked as whole folders, but the scenes folder is a real one
    // with a link per file, so that writeScene can add or replace a scene without touching the
    // source tree.
    std::filesystem::create_directory_symlink(source / "assets/templates", assets / "templates");
    std::filesystem::create_directory_symlink(source / "assets/thumbnails", assets / "thumbnails");
    std::filesystem::create_symlink(source / "tests/menus/data/build.json", assets / "build.json");
    std::filesystem::create_symlink(source / "assets/scenes/splash.json",
                                    scenesFolder / "splash.json");
    for (const auto& entry :
         std::filesystem::directory_iterator(source / "tests/menus/data/scenes"))
        std::filesystem::create_symlink(entry.path(), scenesFolder / entry.path().filename());
    scenes = std::make_unique<engine::SceneManager>(*world, assets);
    world->services().scenes = scenes.get();
    world->addSystem(*scenes);
}

// Objects go first, while the services their shutdown may use still exist. The interface follows
// before the world it was built on.
LevelMenuWorld::~LevelMenuWorld() {
    world->destroyAllObjects();
    ui.reset();
    ZorEvents::mainMenuMode = MainMenuMode::NormalMode;
}

void LevelMenuWorld::writeScene(const std::string& name, const nlohmann::json& scene) {
    // A scene of data/ is a link: replace the link, never the file it names.
    std::filesystem::remove(scenesFolder / (name + ".json"));
    // The unnamed stream closes at the end of this statement, so the file is complete before a
    // load reads it.
    std::ofstream(scenesFolder / (name + ".json")) << scene.dump(1);
}

void LevelMenuWorld::load(const std::string& scene) {
    // A failed assertion leaves only this helper: the first frame is skipped, but the calling test
    // carries on.
    ASSERT_TRUE(scenes->loadNow(scene)) << scene;
    frames(1);
}

void LevelMenuWorld::frames(int count) {
    for (int i = 0; i < count; ++i) world->runFrame(kFrame);
}

void LevelMenuWorld::runFor(double seconds) {
    // The small slack absorbs rounding in the summed frame times: 0.3 seconds is nine frames of
    // 1/30, and a sum a hair short must not bring a tenth.
    const double end = world->time().unscaledTime + seconds - 1e-6;
    while (world->time().unscaledTime < end) world->runFrame(kFrame);
}

engine::SceneObject& LevelMenuWorld::object(const std::string& path) {
    engine::SceneObject* found = world->findByPath(path);
    if (found == nullptr) throw std::runtime_error("no object " + path);
    return *found;
}

bool LevelMenuWorld::isActive(const std::string& path) { return object(path).activeInHierarchy(); }

nlohmann::json node(const std::string& name, nlohmann::json components, nlohmann::json children,
                    bool active) {
    nlohmann::json result = {{"name", name}, {"components", std::move(components)}};
    if (!children.empty()) result["children"] = std::move(children);
    if (!active) result["active"] = false;
    return result;
}

nlohmann::json sdkManager() { return node("SDKManager", {{{"type", "AdsMgr"}}}); }

}  // namespace menu_testing
