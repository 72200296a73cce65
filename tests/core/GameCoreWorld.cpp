/*
 * Builds the world the core's tests run in and records which game events its listeners hear. The
 * constructor registers the types, hands the scene manager and the store to the world as services,
 * and resets the static state that would otherwise leak from one test to the next. Scenes can be
 * loaded only after that, since their components are created from the registered types. Recorders
 * subscribe when enabled and write each event they hear to one shared log, which the tests compare
 * line by line.
 */
#include "GameCoreWorld.h"

#include <stdlib.h>

#include <stdexcept>

#include "core/GameCoreTypes.h"
#include "core/Gamecontroller.h"
#include "core/ZorEvents.h"
#include "engine/anim/AnimTypes.h"
#include "engine/core/RegistryBuilder.h"

namespace core_testing {
namespace {

const std::filesystem::path kData = std::filesystem::path(SIDESTUNT_SOURCE_DIR) / "tests/core/data";

void registerTestTypes(engine::TypeRegistry& registry) {
    engine::registerAnimTypes(registry);
    registerGameCoreTypes(registry);
    engine::registerType<EventRecorder>(registry, "EventRecorder")
        .field("ScriptName", &EventRecorder::ScriptName)
        .field("deactivateOnGameEnd", &EventRecorder::deactivateOnGameEnd)
        .field("nestedRaises", &EventRecorder::nestedRaises);
    engine::registerType<CarUserControlStandIn>(registry, "CarUserControl");
    engine::registerType<LoadAnimatorStandIn>(registry, "LoadAnimator");
    engine::registerType<CarFollowCameraStandIn>(registry, "CarFollowCamera");
}

}  // namespace

// One list for the whole process, created on first use; tests clear it between raises to look at
// one raise at a time.
std::vector<std::string>& heard() {
    static std::vector<std::string> lines;
    return lines;
}

void EventRecorder::onEnable() {
    ZorEvents::OnGameStart.subscribe<&EventRecorder::GameStarted>(*this);
    ZorEvents::OnGameEnd.subscribe<&EventRecorder::GameEnded>(*this);
    ZorEvents::StopLoopSound.subscribe<&EventRecorder::LoopStopped>(*this);
    ZorEvents::ZorActionCall.subscribe<&EventRecorder::ScriptCalled>(*this);
    ZorEvents::AddCoins.subscribe<&EventRecorder::CoinsAdded>(*this);
}

// Must mirror onEnable line by line: a subscription missing here would be added again on the next
// enable, and its event would be heard twice.
void EventRecorder::onDisable() {
    ZorEvents::OnGameStart.unsubscribe<&EventRecorder::GameStarted>(*this);
    ZorEvents::OnGameEnd.unsubscribe<&EventRecorder::GameEnded>(*this);
    ZorEvents::StopLoopSound.unsubscribe<&EventRecorder::LoopStopped>(*this);
    ZorEvents::ZorActionCall.unsubscribe<&EventRecorder::ScriptCalled>(*this);
    ZorEvents::AddCoins.unsubscribe<&EventRecorder::CoinsAdded>(*this);
}

void EventRecorder::GameStarted(const Sender&) { note("start"); }

void EventRecorder::GameEnded(const Sender&) {
    note("end");
    if (nestedRaises > 0) {
        // Counted down before raising, because the raise comes straight back into this handler.
        // With nestedRaises at 1 the recorder writes "end" twice and then stops.
        --nestedRaises;
        ZorEvents::OnGameEnd.raise();
    }
    if (deactivateOnGameEnd) object().setActive(false);
}

void EventRecorder::LoopStopped(const Sender& sender) {
    if (const auto name = sender.text()) note("stop " + std::string(*name));
}

void EventRecorder::ScriptCalled(const Sender& sender) {
    if (sender.textEquals(ScriptName)) note("runs script");
    if (sender.textContains("crashCar")) note("crash");
}

void EventRecorder::CoinsAdded(const Sender& sender) {
    if (const auto coins = sender.integer()) note("coins " + std::to_string(*coins));
}

void EventRecorder::note(const std::string& what) { heard().push_back(name() + ":" + what); }

GameCoreWorld::GameCoreWorld()
    : store(engine::SettingsStore::open(folder.path() / "settings.db")), scenes(world, kData) {
    registerTestTypes(registry);
    world.services().scenes = &scenes;
    world.services().store = store.get();
    world.addSystem(scenes);
    heard().clear();
    // What a fresh process starts with.
    Gamecontroller::LastPlayedLevel.clear();
    Gamecontroller::totalCoins = 0;
    ZorEvents::mainMenuMode = MainMenuMode::NormalMode;
}

}  // namespace core_testing
