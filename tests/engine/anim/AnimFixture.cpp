/*
 * Wires a test world for animation and keeps the behaviours that tests listen with. Constructing
 * an AnimWorld registers the engine's animation types and the fixture's own, publishes the scene
 * manager and animation system as services, then adds both as systems. Tests then create animated
 * objects and step time in whole frames.
 */
#include "AnimFixture.h"

#include <cmath>

#include "engine/anim/AnimTypes.h"
#include "engine/core/RegistryBuilder.h"

namespace anim_tests {

void StateLog::onStateEnter(engine::Animator&, const engine::AnimatorState& state) {
    heard.push_back("enter " + state.name);
}

void StateLog::onStateExit(engine::Animator&, const engine::AnimatorState& state) {
    heard.push_back("exit " + state.name);
}

void registerFixtureTypes(engine::TypeRegistry& registry) {
    engine::registerType<StateLog>(registry, "StateLog").base<engine::StateBehaviour>(registry);
    engine::registerType<Gauge>(registry, "Gauge")
        .field("fill", &Gauge::fill)
        .field("tint", &Gauge::tint);
    engine::registerType<Ticker>(registry, "Ticker")
        .method("Tick", &Ticker::Tick)
        .method("Count", &Ticker::Count);
}

namespace {
engine::TypeRegistry& withTypes(engine::TypeRegistry& registry) {
    engine::registerAnimTypes(registry);
    registerFixtureTypes(registry);
    return registry;
}
}  // namespace

AnimWorld::AnimWorld() {
    withTypes(registry);
    world.services().scenes = &scenes;
    world.services().animation = &animation;
    world.addSystem(scenes);
    world.addSystem(animation);
}

engine::Animator* AnimWorld::animated(const std::string& objectName,
                                      const std::string& controller) {
    engine::SceneObject* object = world.createObject(objectName);
    auto* animator = object->addComponent<engine::Animator>();
    animator->controllerName = controller;
    return animator;
}

void AnimWorld::runSeconds(float seconds, float frame) {
    // Rounds instead of truncating, because a float quotient may fall just short of a whole
    // number: 0.5 s in frames of 0.05 s has to give 10 frames, not 9.
    frames(static_cast<int>(std::lround(seconds / frame)), frame);
}

}  // namespace anim_tests
