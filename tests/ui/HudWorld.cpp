/*
 * Builds a headless engine world for the level-screen tests and gives them short ways to load a
 * scene, step time and look objects up by path. The constructor resets process-wide state,
 * registers the component types and then creates the services around one world. A load brings in a
 * scene and runs its first frame; after that, time moves in fixed steps of 1/30 s. Sound events
 * from the shared bus reach a listener component, which writes them to one list that the tests
 * search.
 */
#include "ui/HudWorld.h"

#include <stdlib.h>

#include <stdexcept>

#include "core/GameCoreTypes.h"
#include "core/Gamecontroller.h"
#include "core/ZorEvents.h"
#include "engine/anim/AnimTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/CallList.h"
#include "engine/core/RegistryBuilder.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"
#include "menus/MenuTypes.h"
#include "sdk/AdsMgr.h"
#include "sdk/SdkTypes.h"
#include "ui/GameEnd.h"
#include "ui/HudTypes.h"
#include "ui/Zor_InGameUiController.h"
#include "vehicle/VehicleTypes.h"

namespace hud_testing {

// One list for the whole process, returned by reference so that tests can clear it. The fixture's
// constructor empties it, or one test would hear the sounds of another.
std::vector<std::string>& heard() {
    static std::vector<std::string> lines;
    return lines;
}

// The whole line must match, as in "PlayLoopSound:GameWin", at any point since the list was last
// cleared.
bool wasHeard(const std::string& line) {
    for (const std::string& each : heard()) {
        if (each == line) return true;
    }
    return false;
}

namespace {
// A sender without text still leaves a line, with nothing after the colon.
void note(const char* event, const Sender& sender) {
    heard().push_back(std::string(event) + ":" + std::string(sender.text().value_or("")));
}
}  // namespace

void BusListener::onEnable() {
    ZorEvents::PlayLoopSound.subscribe<&BusListener::PlayLoop>(*this);
    ZorEvents::StopLoopSound.subscribe<&BusListener::StopLoop>(*this);
    ZorEvents::PlaySingleShotClip.subscribe<&BusListener::PlayOnce>(*this);
}

// Must mirror onEnable pair for pair: the bus events are static and outlive the world, so a
// subscription left behind would point at a destroyed listener.
void BusListener::onDisable() {
    ZorEvents::PlayLoopSound.unsubscribe<&BusListener::PlayLoop>(*this);
    ZorEvents::StopLoopSound.unsubscribe<&BusListener::StopLoop>(*this);
    ZorEvents::PlaySingleShotClip.unsubscribe<&BusListener::PlayOnce>(*this);
}

void BusListener::PlayLoop(const Sender& sender) { note("PlayLoopSound", sender); }
void BusListener::StopLoop(const Sender& sender) { note("StopLoopSound", sender); }
void BusListener::PlayOnce(const Sender& sender) { note("PlaySingleShotClip", sender); }

// Needs a folder without an "assets" tree from an earlier call, because creating a link that
// already exists throws.
std::filesystem::path linkAssets(const std::filesystem::path& into) {
    // Has to be an absolute path: a relative link target is resolved from the link's own folder,
    // not from the working directory.
    const std::filesystem::path source = SIDESTUNT_SOURCE_DIR;
    const std::filesystem::path assets = into / "assets";
    std::filesystem::create_directories(assets);
    std::filesystem::create_directory_symlink(source / "assets/templates", assets / "templates");
    std::filesystem::create_directory_symlink(source / "assets/animations", assets / "animations");
    std::filesystem::create_directory_symlink(source / "assets/audio", assets / "audio");
    std::filesystem::create_directory_symlink(source / "tests/ui/data/scenes", assets / "scenes");
    std::filesystem::create_symlink(source / "tests/ui/data/build.json", assets / "build.json");
    return assets;
}

// The store opens its file inside the temporary folder, so folder must stay declared before store:
// it is then created first and removed last.
HudWorld::HudWorld() : store(engine::SettingsStore::open(folder.path() / "progress.db")) {
    heard().clear();
    // Each test starts as a fresh process would: no level played before.
    Gamecontroller::LastPlayedLevel.clear();
    ZorEvents::hasNitrous = false;
    ZorEvents::EffectsEnabled = true;
    engine::registerCallListType(registry);
    engine::registerRenderTypes(registry);
    engine::registerPhysicsTypes(registry);
    engine::registerUiTypes(registry);
    engine::registerAnimTypes(registry);
    registerGameCoreTypes(registry);
    registerVehicleTypes(registry);
    registerSdkTypes(registry);
    registerHudTypes(registry);
    registerMenuTypes(registry);
    engine::registerType<BusListener>(registry, "BusListener");
    // The menu scene holds the sound player for its music and clicks.
    engine::registerAudioTypes(registry);
    engine::registerType<BodilessCar>(registry, "BodilessCar");

    world = std::make_unique<engine::World>(registry);
    // The services hold plain pointers; the fixture owns what they point to and has to outlive
    // their use.
    world->services().store = store.get();
    bridge = std::make_unique<engine::RecordingBridge>(world->messages());
    // Set before a scene is loaded, so that the answer is there from the first frame on.
    bridge->setAnswer("getChannel", std::string("xiaomi"));
    world->services().bridge = bridge.get();
    world->services().platform = &platform;
    input = std::make_unique<engine::Input>(*world);
    world->services().input = input.get();
    world->addSystem(*input);
    ui = std::make_unique<engine::Interface>(*world);
    ui->connect();
    const std::filesystem::path assets = linkAssets(folder.path());
    animation = std::make_unique<engine::Animation>(*world, assets);
    world->services().animation = animation.get();
    world->addSystem(*animation);
    scenes = std::make_unique<engine::SceneManager>(*world, assets);
    world->services().scenes = scenes.get();
    world->addSystem(*scenes);
}

// Objects go first, while the services are still alive. Left to member order, the scene manager
// and the animation would be destroyed before the world and the objects in it.
HudWorld::~HudWorld() {
    world->destroyAllObjects();
    ui.reset();
}

// A failed assert returns only from this helper, not from the test that called it.
void HudWorld::load(const std::string& scene) {
    ASSERT_TRUE(scenes->loadNow(scene)) << scene;
    // Added before the first frame, so that the manager is already there when the scene's
    // components run it.
    if (AdsMgr::ins(*world) == nullptr) world->createObject("SDKManager")->addComponent<AdsMgr>();
    frames(1);
    // Drops what the first frame called, so tests count only their own requests.
    bridge->clearCalls();
}

void HudWorld::frames(int count) {
    for (int i = 0; i < count; ++i) world->runFrame(kFrame);
}

// Measures unscaled time, so it also ends while the game is paused. Frames are whole: 1.05 s is
// 31.5 frames and runs 32. The small allowance keeps rounding from adding one more.
void HudWorld::runFor(double seconds) {
    const double end = world->time().unscaledTime + seconds - 1e-6;
    while (world->time().unscaledTime < end) world->runFrame(kFrame);
}

// Throws on an unknown path, so a misspelled name fails the test with that name instead of handing
// out a null reference.
engine::SceneObject& HudWorld::object(const std::string& path) {
    engine::SceneObject* found = world->findByPath(path);
    if (found == nullptr) throw std::runtime_error("no object " + path);
    return *found;
}

bool HudWorld::isActive(const std::string& path) { return object(path).activeSelf(); }

std::string HudWorld::textOf(const std::string& path) {
    return object(path).component<engine::Text>()->text;
}

// Looked up again on each call; a reference kept across a load would belong to the previous scene.
Zor_InGameUiController& HudWorld::hud() {
    return *object("InGameUI").component<Zor_InGameUiController>();
}

GameEnd& HudWorld::scorecard() { return *object("InGameUI/GameEndMenu").component<GameEnd>(); }

CarUserControl& HudWorld::car() { return *object("Car").component<CarUserControl>(); }

CarCheckPoint& HudWorld::checkPoint() { return *object("Car").component<CarCheckPoint>(); }

// Calls the trigger handler directly: no physics step runs and the car does not move.
void HudWorld::passCheckPoint(const std::string& path) {
    checkPoint().onTriggerEnter(*object(path).component<engine::Collider>());
}

}  // namespace hud_testing
