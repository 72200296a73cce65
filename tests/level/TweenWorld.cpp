/*
 * Gives the tween tests a world that knows the level, interface and renderer types, and one
 * listener for script calls. The listener is subscribed to ZorActionCall only while enabled, and
 * its Completed method is registered by name so that call lists can be bound to it. Registration
 * comes before the listener's object is made.
 */
#include "TweenWorld.h"

#include "core/ZorEvents.h"
#include "engine/core/CallList.h"
#include "engine/core/RegistryBuilder.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"
#include "level/LevelTypes.h"

namespace level_testing {

void ScriptCallRecorder::onEnable() {
    ZorEvents::ZorActionCall.subscribe<&ScriptCallRecorder::ScriptCalled>(*this);
}

void ScriptCallRecorder::onDisable() {
    ZorEvents::ZorActionCall.unsubscribe<&ScriptCallRecorder::ScriptCalled>(*this);
}

void ScriptCallRecorder::ScriptCalled(const Sender& sender) {
    // A sender that carries no text is passed over, so calls holds names only.
    if (const auto name = sender.text()) calls.emplace_back(*name);
}

void ScriptCallRecorder::Completed() { ++completions; }

TweenWorld::TweenWorld() {
    engine::registerCallListType(registry);
    engine::registerRenderTypes(registry);
    engine::registerUiTypes(registry);
    registerLevelTypes(registry);
    engine::registerType<ScriptCallRecorder>(registry, "ScriptCallRecorder")
        .method("Completed", &ScriptCallRecorder::Completed);
    recorder = world.createObject("Listener")->addComponent<ScriptCallRecorder>();
}

}  // namespace level_testing
