#pragma once
// The world: owns every scene object, runs the frame loop and the hooks of the
// behaviours, the clocks, the scheduled calls and routines, and the message queue.
// One world per program (tests make their own).
//
// Frame order: beforeFrame systems (scene loads), then the clocks move on; frameStart
// systems; queued messages; first-frame hooks; physics
// steps (behaviour hooks, then the simulation and its contacts, then the first-frame
// hooks of behaviours enabled during the step) while scaled time has a step's worth;
// frame hooks; scheduled calls and routines; afterUpdate systems; after-frame hooks;
// render systems; the interface pass; deferred destruction; frameEnd systems.
//
// Its parts, each in a file of its own: World.cpp (construction, services and the
// frame loop), WorldActivation.cpp (creating objects, attaching components, the list
// of live behaviours and their first frames), WorldDestruction.cpp (deferred, timed
// and immediate destruction of objects and components), WorldLookups.cpp (finding
// objects by tag, name, path or type) and WorldScenes.cpp (the active scene and
// which scene each object belongs to). The scheduled calls and the routines are
// small classes of their own (CallSchedule, RoutineRunner) that the world forwards to.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/CallSchedule.h"
#include "engine/core/MessageQueue.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/WorldSystem.h"

namespace engine {

class SceneManager;
class PhysicsWorld;
class AudioSystem;
class Renderer;
class Input;
class Interface;
class Animation;
class SettingsStore;
class Bridge;
class Platform;
class Replays;

// Engine services reachable from components; any may be null (a test world
// without physics, a headless run without a renderer).
struct Services {
    SceneManager* scenes = nullptr;
    PhysicsWorld* physics = nullptr;
    AudioSystem* audio = nullptr;
    Renderer* renderer = nullptr;
    Input* input = nullptr;
    Interface* ui = nullptr;
    Animation* animation = nullptr;
    SettingsStore* store = nullptr;
    Bridge* bridge = nullptr;
    Platform* platform = nullptr;
    Replays* replays = nullptr;
};

class World {
public:
    explicit World(const TypeRegistry& registry);
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    const TypeRegistry& registry() const { return types; }
    Services& services() { return serviceSet; }
    const Services& services() const { return serviceSet; }
    void addSystem(WorldSystem& system) { systems.push_back(&system); }
    void removeSystem(WorldSystem& system);

    Time& time() { return clocks; }
    const Time& time() const { return clocks; }
    void setTimeScale(float scale) { clocks.timeScale = scale < 0.0f ? 0.0f : scale; }
    Random& random() { return rng; }
    // Game time starts again from zero, as in a world just made, between frames;
    // what is still scheduled keeps the time it has left.
    void restartClocks();
    MessageQueue& messages() { return messageQueue; }

    // Runs one frame of `realDelta` seconds of real time.
    void runFrame(float realDelta);

    // Objects. New objects belong to the active scene and are active.
    SceneObject* createObject(std::string name, Transform* parent = nullptr);
    // Destroys at the end of the frame, or after `delay` seconds of scaled time.
    void destroy(SceneObject* object, float delay = 0.0f);
    void destroy(Component* component);
    // Destroys at once, with hooks (used by scene unloading and by tests).
    void destroyNow(SceneObject* object);
    // Destroys every object at once, with hooks, the survivors of scene loads too
    // (the program's shutdown, while every service still exists).
    void destroyAllObjects();
    // Moves a root object (and everything below) out of its scene so that it
    // survives scene loads.
    void keepAcrossScenes(SceneObject* object);

    // Look-ups. Active objects only unless the name says otherwise.
    SceneObject* findWithTag(std::string_view tag) const;
    std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
    SceneObject* find(std::string_view name) const;
    // A '/'-separated path from a root object, active or not: "Level/Track/Ramp".
    SceneObject* findByPath(std::string_view path) const;
    template <class T>
    T* findComponent(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> findComponents(bool includeInactive = false) const;
    const std::vector<SceneObject*>& objects() const { return allObjects; }
    std::vector<SceneObject*> rootObjects() const;

    // Scenes (the scene manager sets these).
    int activeSceneId() const { return activeScene; }
    const std::string& activeSceneName() const { return activeSceneTitle; }
    int activeSceneBuildIndex() const { return activeSceneIndex; }
    // Tells the systems (sceneLoaded) before the scene's hooks run.
    void setActiveScene(int sceneId, std::string name, int buildIndex);
    int newSceneId() { return ++lastSceneId; }
    // Moves a root object and everything below it into a scene.
    void assignScene(SceneObject& root, int sceneId);
    // Destroys every object of a scene at once (disable, then destroy hooks).
    void unloadScene(int sceneId);

    // While hooks are held (a loader building a scene or template), new objects and
    // components get no hooks; releaseHooks(roots) then runs creation and enable
    // hooks for the trees below those roots, in order.
    void holdHooks() { ++hooksHeld; }
    void releaseHooks(const std::vector<SceneObject*>& roots);
    // Frees objects built under held hooks without running any hook (a failed load).
    void discardUnhooked(const std::vector<SceneObject*>& roots);

    // Scheduling (behaviours use Behaviour::callLater and startRoutine).
    void scheduleCall(Behaviour& target, const std::string& method, float delay, float rate);
    void cancelCalls(const Behaviour& target, std::string_view method);
    bool hasPendingCall(const Behaviour& target, std::string_view method) const;
    uint64_t startRoutine(Behaviour& owner, Routine routine);
    void stopRoutine(uint64_t id);
    void stopRoutines(const Behaviour& owner);

    // Internal: used by SceneObject, Behaviour and the handle type.
    const HandleTable& handles() const { return handleTable; }
    void registerComponent(SceneObject& owner, Component& component);
    void objectActivationChanged(SceneObject& object);
    void behaviourEnabledChanged(Behaviour& behaviour);

private:
    struct TimedDestroy {
        Ref<SceneObject> object;
        double due;
    };

    // The frame loop (World.cpp).
    template <class F>
    void forEachLive(int hook, F&& call);
    void deliverMessages();

    // Activation (WorldActivation.cpp).
    void refreshBehaviour(Behaviour& behaviour);
    void refreshTree(SceneObject& object, bool parentActive);
    void addLive(Behaviour& behaviour);
    void removeLive(Behaviour& behaviour);
    void compactLive();
    void runFirstFrames();

    // Destruction (WorldDestruction.cpp).
    void processDestroys();
    void destroyTree(SceneObject& object);
    void freeObject(SceneObject* object);
    void releaseComponent(SceneObject& owner, Component* component);

    const TypeRegistry& types;
    Services serviceSet;
    std::vector<WorldSystem*> systems;
    Time clocks;
    Random rng;
    MessageQueue messageQueue;
    std::vector<NamedMessage> deliveringMessages;

    // Every object, and the handles that weak references read through.
    HandleTable handleTable;
    std::vector<std::unique_ptr<SceneObject>> ownedObjects;
    std::vector<SceneObject*> allObjects;  // creation order

    // The live behaviours (activation) whose types override a frame hook, one list
    // per hook in the order they came alive, visited by the frame loop.
    struct HookList {
        std::vector<Behaviour*> behaviours;  // null where removed during a pass
        bool hasHoles = false;
    };
    // The list of a hook holds the behaviours with its bit (1 << index).
    enum HookListIndex { kPhysicsStepList, kFrameList, kAfterFrameList, kInterfaceList };
    HookList hookLists[kFrameHookCount];
    int liveIterationDepth = 0;
    std::vector<Ref<Behaviour>> pendingFirstFrames;
    std::vector<Ref<Behaviour>> firstFramesNow;

    CallSchedule calls;
    RoutineRunner routines;

    // What is to be destroyed at the end of this frame or later (destruction).
    std::vector<Ref<SceneObject>> pendingDestroys;
    std::vector<std::pair<Ref<SceneObject>, Component*>> pendingComponentDestroys;
    std::vector<TimedDestroy> timedDestroys;

    int hooksHeld = 0;
    double physicsAccumulator = 0.0;
    int activeScene = 1;
    int activeSceneIndex = -1;
    int lastSceneId = 1;
    std::string activeSceneTitle;
};

template <class T>
T* World::findComponent(bool includeInactive) const {
    for (SceneObject* object : allObjects) {
        if (object->destroyed() || (!includeInactive && !object->activeInHierarchy())) continue;
        if (T* found = object->component<T>()) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> World::findComponents(bool includeInactive) const {
    std::vector<T*> found;
    for (SceneObject* object : allObjects) {
        if (object->destroyed() || (!includeInactive && !object->activeInHierarchy())) continue;
        for (T* part : object->allComponents<T>()) found.push_back(part);
    }
    return found;
}

}  // namespace engine
