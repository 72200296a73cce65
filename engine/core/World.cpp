/*
 * Drives the game one frame at a time and holds the clocks that everything waiting is measured
 * against. A frame advances the clocks, delivers queued messages, runs as many fixed physics steps
 * as the scaled time allows, then calls the frame hooks, due calls and ready routines before
 * rendering. Destroys are processed near the end, once the hook passes are over.
 */
#include "engine/core/World.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/core/Behaviour.h"

namespace engine {

World::World(const TypeRegistry& registry) : types(registry) {}

World::~World() {
    // Tear down with hooks, as a scene unload would, so behaviours can unsubscribe.
    destroyAllObjects();
}

void World::removeSystem(WorldSystem& system) {
    // The other systems keep their order, which is the order they are called in at each stage of a
    // frame.
    systems.erase(std::remove(systems.begin(), systems.end(), &system), systems.end());
}

template <class F>
void World::forEachLive(int hook, F&& call) {
    ++liveIterationDepth;
    // Behaviours enabled during the pass wait for the next one; removed ones are
    // left as holes and skipped.
    const std::vector<Behaviour*>& list = hookLists[hook].behaviours;
    const size_t count = list.size();
    // The size is taken once and entries are read by index, so the list may grow during a call.
    for (size_t i = 0; i < count; ++i) {
        if (Behaviour* behaviour = list[i]) call(*behaviour);
    }
    --liveIterationDepth;
}

void World::runFrame(float realDelta) {
    // Still sees the previous frame's clocks; frameStart sees the new ones.
    for (WorldSystem* system : systems) system->beforeFrame();
    clocks.unscaledDelta = realDelta;
    clocks.unscaledTime += realDelta;
    clocks.frameDelta = realDelta * clocks.timeScale;
    clocks.time += clocks.frameDelta;

    for (WorldSystem* system : systems) system->frameStart();
    deliverMessages();
    runFirstFrames();

    // The remainder carries over: a 0.05 s frame at scale 1 runs two steps of 0.02 and leaves 0.01
    // for the next. The scale is tested again before each step, so a hook that sets it to 0 stops
    // the remaining ones.
    physicsAccumulator += clocks.frameDelta;
    // A tiny tolerance keeps 1/30 s frames from drifting by a step through rounding.
    while (clocks.timeScale > 0.0f && physicsAccumulator >= Time::kFixedDelta - 1e-9) {
        physicsAccumulator -= Time::kFixedDelta;
        clocks.fixedTime += Time::kFixedDelta;
        clocks.inPhysicsStep = true;
        forEachLive(kPhysicsStepList, [](Behaviour& b) { b.onPhysicsStep(); });
        for (WorldSystem* system : systems) system->physicsStep(Time::kFixedDelta);
        // Cleared before runFirstFrames, so deltaTime() gives the frame's length there again.
        clocks.inPhysicsStep = false;
        ++clocks.physicsStepCount;
        runFirstFrames();
    }

    forEachLive(kFrameList, [](Behaviour& b) { b.onFrame(); });
    calls.runDue(clocks.time);
    routines.resumeReady(clocks);
    for (WorldSystem* system : systems) system->afterUpdate();
    forEachLive(kAfterFrameList, [](Behaviour& b) { b.onAfterFrame(); });
    for (WorldSystem* system : systems) system->render();
    forEachLive(kInterfaceList, [](Behaviour& b) { b.onInterface(); });

    processDestroys();
    // Runs outside the hook passes above, where closing the holes cannot shift entries under a
    // running loop.
    compactLive();
    for (WorldSystem* system : systems) system->frameEnd();
    ++clocks.frameCount;
}

void World::restartClocks() {
    const double elapsed = clocks.time;
    calls.shiftBack(elapsed);
    routines.shiftBack(elapsed);
    // A destroy due at 130 when the clock reads 120 becomes due at 10, still ten seconds away once
    // the clock is back at 0. Real time is not reset.
    for (TimedDestroy& timed : timedDestroys) timed.due -= elapsed;
    clocks.time = 0.0;
    clocks.fixedTime = 0.0;
    clocks.levelLoadTime = 0.0;
    physicsAccumulator = 0.0;
}

void World::deliverMessages() {
    messageQueue.takeAll(deliveringMessages);
    for (const NamedMessage& message : deliveringMessages) {
        // Looked up on delivery, so an earlier message in the batch can affect which object is
        // found.
        SceneObject* target = find(message.objectName);
        if (target == nullptr) {
            spdlog::warn("message '{}' for '{}': no active object of that name", message.method,
                         message.objectName);
            continue;
        }
        if (target->sendMessage(message.method, Arg{message.text}) == 0) {
            spdlog::warn("message '{}' for '{}': no behaviour has that method", message.method,
                         message.objectName);
        }
    }
}

void World::scheduleCall(Behaviour& target, const std::string& method, float delay, float rate) {
    // A negative delay counts as 0. The due time is in scaled time, so it comes no closer while
    // the time scale is 0.
    calls.add(target, method, clocks.time + std::max(0.0f, delay), rate);
}

void World::cancelCalls(const Behaviour& target, std::string_view method) {
    calls.cancel(target, method);
}

bool World::hasPendingCall(const Behaviour& target, std::string_view method) const {
    return calls.pending(target, method);
}

uint64_t World::startRoutine(Behaviour& owner, Routine routine) {
    return routines.start(owner, std::move(routine), clocks);
}

void World::stopRoutine(uint64_t id) { routines.stop(id); }

void World::stopRoutines(const Behaviour& owner) { routines.stopOwnedBy(owner); }

}  // namespace engine
