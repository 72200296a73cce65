#pragma once
// The world's animation system: plays animators, simulates particle systems and
// drops trail points once a frame, after the frame hooks (WorldSystem::afterUpdate),
// on scaled game time; loads animation controllers from assets/animations/ and keeps
// each one loaded once. The renderer asks it for this frame's particles and ribbons.
//
//   engine::Animation animation(world, assetsFolder);
//   world.services().animation = &animation;
//   world.addSystem(animation);
//
// Components find it through world().services().animation when they are enabled; a
// world without it animates nothing (each component logs that once). Destroy it
// before its world (declare it after the world): on destruction it takes itself out
// of the world's services and systems.

#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/EffectDrawList.h"
#include "engine/core/WorldSystem.h"

namespace engine {

class Animator;
class ParticleSystem;
class TrailRenderer;
class World;

class Animation : public WorldSystem {
public:
    // `assets`: the folder holding animations/.
    Animation(World& world, std::filesystem::path assets);
    ~Animation() override;
    Animation(const Animation&) = delete;
    Animation& operator=(const Animation&) = delete;

    // The controller of assets/animations/<name>.json; null with `error` when it is
    // missing or wrong (a failed name is not read again).
    ControllerRef controller(const std::string& name, std::string& error);

    // Fills `out` (cleared first) with the live particles and ribbons of enabled
    // systems and trails.
    void collectEffects(EffectDrawList& out) const;

    void afterUpdate() override;
    // Reads the controllers of the new scene's animators, shown or not yet, and has
    // the enabled ones bind their clips, so that nothing is read when one first plays.
    void sceneLoaded(const std::string& name, int buildIndex) override;

    // Called by the components as they are enabled and disabled.
    void add(Animator& animator);
    void add(ParticleSystem& system);
    void add(TrailRenderer& trail);
    void remove(Animator& animator);
    void remove(ParticleSystem& system);
    void remove(TrailRenderer& trail);
    // Called as a particle system or trail is made, shown or not: the lists keep room
    // for every one made since the scene loaded, so that the copies readied for play
    // (skid trails, smoke) add to them freely.
    void made(ParticleSystem& system);
    void made(TrailRenderer& trail);

private:
    struct Loaded {
        ControllerRef controller;
        std::string error;
    };

    // During a pass a removal leaves a hole that is closed after it, so components
    // may enable or disable one another from events and callbacks.
    template <class T>
    void drop(std::vector<T*>& list, T* item);
    template <class T>
    void closeHoles(std::vector<T*>& list);
    template <class T>
    void keepRoom(std::vector<T*>& list, size_t& made);

    World& world;
    std::filesystem::path assetsFolder;
    std::unordered_map<std::string, Loaded> loaded;
    std::vector<Animator*> animators;
    std::vector<ParticleSystem*> particleSystems;
    std::vector<TrailRenderer*> trails;
    // Since the scene loaded, the scene's own included.
    size_t particleSystemsMade = 0;
    size_t trailsMade = 0;
    bool stepping = false;
};

// The controller named `name` for a component of `world`: through its Animation
// system, or, in the world of a scene check (which has only a scene manager),
// read from the scene manager's assets folder.
ControllerRef findController(World& world, const std::string& name, std::string& error);

}  // namespace engine
