#include "engine/anim/Animation.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/TrailRenderer.h"
#include "engine/core/World.h"

namespace engine {

Animation::Animation(World& target, std::filesystem::path assets)
    : world(target), assetsFolder(std::move(assets)) {}

Animation::~Animation() {
    // Components that are disabled after this point must not reach a dead system.
    if (world.services().animation == this) world.services().animation = nullptr;
    world.removeSystem(*this);
}

ControllerRef Animation::controller(const std::string& name, std::string& error) {
    auto found = loaded.find(name);
    if (found == loaded.end()) {
        Loaded entry;
        entry.controller = loadController(world.registry(), assetsFolder, name, entry.error);
        if (!entry.controller) spdlog::error("{}", entry.error);
        found = loaded.emplace(name, std::move(entry)).first;
    }
    error = found->second.error;
    return found->second.controller;
}

void Animation::sceneLoaded(const std::string&, int) {
    // Room for every animator, particle system and trail of the scene, shown or not
    // yet, so that the lists never grow as effects come alive in play.
    animators.reserve(world.findComponents<Animator>(true).size());
    particleSystemsMade = world.findComponents<ParticleSystem>(true).size();
    particleSystems.reserve(particleSystemsMade);
    trailsMade = world.findComponents<TrailRenderer>(true).size();
    trails.reserve(trailsMade);
    for (Animator* animator : world.findComponents<Animator>(true)) {
        if (animator->controllerName.empty()) continue;
        // A disabled animator may only hold a controller for another to take; its own
        // object need not have what the clips animate, so it binds nothing here.
        if (animator->enabled()) {
            animator->prepare();
        } else {
            std::string error;
            controller(animator->controllerName, error);
        }
    }
}

template <class T>
void Animation::drop(std::vector<T*>& list, T* item) {
    const auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    if (stepping) {
        *it = nullptr;
    } else {
        list.erase(it);
    }
}

template <class T>
void Animation::closeHoles(std::vector<T*>& list) {
    list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
}

void Animation::add(Animator& animator) { animators.push_back(&animator); }
void Animation::add(ParticleSystem& system) { particleSystems.push_back(&system); }
void Animation::add(TrailRenderer& trail) { trails.push_back(&trail); }
template <class T>
void Animation::keepRoom(std::vector<T*>& list, size_t& made) {
    ++made;
    if (list.capacity() < made) list.reserve(std::max(made, 2 * list.capacity()));
}

void Animation::made(ParticleSystem&) { keepRoom(particleSystems, particleSystemsMade); }
void Animation::made(TrailRenderer&) { keepRoom(trails, trailsMade); }
void Animation::remove(Animator& animator) { drop(animators, &animator); }
void Animation::remove(ParticleSystem& system) { drop(particleSystems, &system); }
void Animation::remove(TrailRenderer& trail) { drop(trails, &trail); }

void Animation::afterUpdate() {
    const float delta = world.time().frameDelta;
    stepping = true;
    // Index loops: a callback may enable components (appended) or disable them (holes).
    for (size_t i = 0; i < animators.size(); ++i) {
        if (Animator* animator = animators[i]) animator->advance(delta);
    }
    for (size_t i = 0; i < particleSystems.size(); ++i) {
        if (ParticleSystem* system = particleSystems[i]) system->simulate(delta);
    }
    for (size_t i = 0; i < trails.size(); ++i) {
        if (TrailRenderer* trail = trails[i]) trail->step();
    }
    stepping = false;
    closeHoles(animators);
    closeHoles(particleSystems);
    closeHoles(trails);
}

void Animation::collectEffects(EffectDrawList& out) const {
    out.clear();
    for (const ParticleSystem* system : particleSystems) {
        if (system != nullptr) system->collect(out);
    }
    for (const TrailRenderer* trail : trails) {
        if (trail != nullptr) trail->collect(out);
    }
}

}  // namespace engine
