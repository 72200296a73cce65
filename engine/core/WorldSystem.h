#pragma once
// An engine system plugged into the world's frame loop (physics, animation,
// audio, rendering, the settings store). Systems are called in the order they
// were added, at fixed points of each frame.

#include <string>

namespace engine {

class Behaviour;

class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    // Between frames, before the clocks move on: scenes are loaded here, so that a
    // scene's first frame is a whole frame of its own.
    virtual void beforeFrame() {}
    // Before any hook of the frame: input is read here.
    virtual void frameStart() {}
    // After every behaviour's physics-step hook; steps the simulation and delivers
    // the contacts of the step. `delta` is the step in scaled seconds.
    virtual void physicsStep(float /*delta*/) {}
    // After the frame hooks and routines, before the after-frame hooks (animation).
    virtual void afterUpdate() {}
    // After the after-frame hooks: draw the frame (and the interface pass).
    virtual void render() {}
    // Last thing in a frame, after deferred destruction: commit stored settings,
    // mix audio of a headless run.
    virtual void frameEnd() {}
    // Called before a scene's objects are destroyed by a scene load.
    virtual void sceneUnloading(int /*sceneId*/) {}
    // A scene has just replaced the one before; its objects are built and none of
    // their hooks has run yet.
    virtual void sceneLoaded(const std::string& /*name*/, int /*buildIndex*/) {}
    // A behaviour's hooks have just started to run (right after its enable hook): a
    // system that waits for one kind of behaviour hears of it here instead of
    // looking through every object each frame.
    virtual void behaviourEnabled(Behaviour& /*behaviour*/) {}
};

}  // namespace engine
