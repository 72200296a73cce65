#pragma once
// A component with an enabled flag and the hooks the world calls. Per object the
// order is: created, enabled, first frame, then each frame: physics steps (with
// their contacts), frame, after frame, interface pass; disabled when the object is
// deactivated, the behaviour disabled or its scene unloaded; destroyed last.

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {

class Collider;
struct Collision;

class Behaviour : public Component {
public:
    bool enabled() const { return enabledFlag; }
    void setEnabled(bool value);
    // Enabled and on an object active in the hierarchy: the hooks are running.
    bool isRunning() const { return live; }
    Behaviour* asBehaviour() final { return this; }

    // Hooks. Overriding is optional; the defaults do nothing.
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onFirstFrame() {}
    virtual void onPhysicsStep() {}
    virtual void onFrame() {}
    virtual void onAfterFrame() {}
    virtual void onInterface() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onTriggerExit(Collider& /*other*/) {}
    virtual void onCollisionEnter(const Collision& /*hit*/) {}
    virtual void onCollisionStay(const Collision& /*hit*/) {}
    virtual void onCollisionExit(const Collision& /*hit*/) {}
    virtual void onLeftView() {}

    // Calls a registered method of this behaviour by name after a delay in seconds
    // of scaled time; repeating calls come every `rate` seconds after the first.
    void callLater(const std::string& method, float delay);
    void callEvery(const std::string& method, float delay, float rate);
    // Cancels pending calls of one method, or every pending call with no name.
    void cancelCalls(const std::string& method = {});
    bool hasPendingCall(const std::string& method = {}) const;

    // Starts a routine owned by this behaviour's object: deactivating or destroying
    // the object drops it; disabling only the behaviour does not. Returns its id
    // (0 when the object is inactive and the routine was not started).
    uint64_t startRoutine(Routine routine);
    void stopRoutine(uint64_t routineId);
    void stopAllRoutines();

private:
    friend class World;
    bool enabledFlag = true;
    bool created = false;
    bool firstFrameDone = false;
    bool live = false;  // onEnable delivered, onDisable not yet
    bool firstFramePending = false;
    int liveIndex = -1;  // slot in the world's list of live behaviours
};

}  // namespace engine
