/*
 * Builds a small playable level for each test and gives the test handles to act on it. The
 * constructor copies the assets into a temporary folder, registers the component types, connects
 * input and scene loading to the world, then loads the scene and lets it run for a second. Tests
 * then place objects, push the car and step frames, while the recorder turns event bus calls into
 * text lines. Those lines go into one list shared by the whole process, which the constructor
 * empties for each new world.
 */
#include "CrashWorld.h"

#include <stdlib.h>

#include <stdexcept>

#include "core/GameCoreTypes.h"
#include "core/ZorEvents.h"
#include "engine/anim/AnimTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/CallList.h"
#include "engine/core/RegistryBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "level/LevelTypes.h"
#include "vehicle/CollisionHandler.h"
#include "vehicle/CrashTypes.h"
#include "vehicle/VehicleTypes.h"

namespace crash_testing {

namespace {

const std::filesystem::path kSource(SIDESTUNT_SOURCE_DIR);

}  // namespace

std::vector<Heard>& heard() {
    static std::vector<Heard> lines;
    return lines;
}

// Compares whole lines, prefix included: "sound X" does not count "loop X" or "sound X2".
int countHeard(const std::string& what) {
    int count = 0;
    for (const Heard& line : heard()) count += line.what == what ? 1 : 0;
    return count;
}

// Each subscription needs its pair in onDisable, since the bus is global and outlasts the
// recorder.
void BusRecorder::onEnable() {
    ZorEvents::PlaySingleShotClip.subscribe<&BusRecorder::Sound>(*this);
    ZorEvents::PlayLoopSound.subscribe<&BusRecorder::Loop>(*this);
    ZorEvents::StopLoopSound.subscribe<&BusRecorder::Stop>(*this);
    ZorEvents::ZorActionCall.subscribe<&BusRecorder::Script>(*this);
    ZorEvents::OnCheckPointReset.subscribe<&BusRecorder::Reset>(*this);
}

void BusRecorder::onDisable() {
    ZorEvents::PlaySingleShotClip.unsubscribe<&BusRecorder::Sound>(*this);
    ZorEvents::PlayLoopSound.unsubscribe<&BusRecorder::Loop>(*this);
    ZorEvents::StopLoopSound.unsubscribe<&BusRecorder::Stop>(*this);
    ZorEvents::ZorActionCall.unsubscribe<&BusRecorder::Script>(*this);
    ZorEvents::OnCheckPointReset.unsubscribe<&BusRecorder::Reset>(*this);
}

// A sender without text is noted as "?", so the call still shows up in the list.
void BusRecorder::Sound(const Sender& sender) {
    note("sound " + std::string(sender.text().value_or("?")));
}
void BusRecorder::Loop(const Sender& sender) {
    note("loop " + std::string(sender.text().value_or("?")));
}
void BusRecorder::Stop(const Sender& sender) {
    note("stop " + std::string(sender.text().value_or("?")));
}
void BusRecorder::Script(const Sender& sender) {
    note("script " + std::string(sender.text().value_or("?")));
}
void BusRecorder::Reset(const Sender& /*sender*/) { note("reset"); }

void BusRecorder::note(const std::string& what) {
    heard().push_back({what, world().time().levelTime()});
}

// The test data goes in first, then the game's templates and models are merged into their
// subfolders, replacing files of the same name. Returning the folder lets the constructor call
// this from its initializer list.
std::filesystem::path prepareAssets(const std::filesystem::path& folder) {
    const auto options = std::filesystem::copy_options::recursive |
                         std::filesystem::copy_options::overwrite_existing;
    std::filesystem::copy(kSource / "tests/vehicle/data", folder, options);
    std::filesystem::copy(kSource / "assets/templates", folder / "templates", options);
    std::filesystem::copy(kSource / "assets/models", folder / "models", options);
    return folder;
}

void registerTestTypes(engine::TypeRegistry& registry) {
    engine::registerCallListType(registry);
    engine::registerAudioTypes(registry);
    engine::registerRenderTypes(registry);
    engine::registerPhysicsTypes(registry);
    engine::registerAnimTypes(registry);
    registerGameCoreTypes(registry);
    registerVehicleTypes(registry);
    registerCrashTypes(registry);
    registerLevelTypes(registry);
    engine::registerType<BusRecorder>(registry, "BusRecorder");
    engine::registerType<HudStandIn>(registry, "HudStandIn");
}

// The initializer relies on folder being declared before scenes in the class, so the path exists
// when the assets are copied. Types are registered before the load because the scene's components
// are built from them.
CrashWorld::CrashWorld(const std::string& scene) : scenes(world, prepareAssets(folder.path())) {
    registerTestTypes(registry);
    world.services().input = &input;
    world.addSystem(input);
    world.services().scenes = &scenes;
    world.addSystem(scenes);
    // The list and the metal flag are global and may hold values from an earlier test. They are
    // reset before the load, so lines heard while loading and settling are kept.
    heard().clear();
    ZorEvents::CarOnMetal = false;
    if (!scenes.loadNow(scene)) throw std::runtime_error("scene " + scene + " did not load");
    seconds(1.0f);  // the car settles on its wheels
}

// The world belongs to the base class and outlives input, so it has to let go of it here.
CrashWorld::~CrashWorld() {
    world.removeSystem(input);
    world.services().input = nullptr;
}

void CrashWorld::holdThrottle(float vertical) {
    engine::InputEvent event;
    event.type = engine::InputEvent::Type::Axis;
    event.axis = "Vertical";
    event.value = vertical;
    input.push(event);
}

// Looked up on every call, so it finds the new car after a reload; a reference kept from before
// does not follow.
engine::SceneObject& CrashWorld::car() {
    engine::SceneObject* found = world.find("Car");
    if (found == nullptr) throw std::runtime_error("no car");
    return *found;
}

engine::Rigidbody& CrashWorld::carBody() { return carPart<engine::Rigidbody>(); }

engine::SceneObject& CrashWorld::place(const std::string& templateName,
                                       const engine::Vec3& position) {
    engine::SceneObject* made =
        engine::spawn(world, scenes.templates().get(templateName), position);
    if (made == nullptr) throw std::runtime_error("template " + templateName + " did not build");
    return *made;
}

engine::SceneObject& CrashWorld::box(const std::string& name, const std::string& tag,
                                     const engine::Vec3& position, const engine::Vec3& size,
                                     bool trigger) {
    engine::SceneObject* made = world.createObject(name);
    made->setTag(tag);
    made->transform().setWorldPosition(position);
    auto* collider = made->addComponent<engine::BoxCollider>();
    collider->setSize(size);
    collider->setTrigger(trigger);
    return *made;
}

void CrashWorld::launchCar(float speed) { carBody().setVelocity({speed, 0.0f, 0.0f}); }

// The guard is tested first because expObj may be empty. The parent check then tells this car's
// explosion from one hanging elsewhere.
bool CrashWorld::carIsBurning() {
    return CollisionHandler::explosionExists() &&
           CollisionHandler::expObj->transform().parent() == &car().transform();
}

}  // namespace crash_testing
