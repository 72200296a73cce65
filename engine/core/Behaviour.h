#pragma once
// A component with an enabled flag and the hooks the world calls. Per object the
// order is: created, enabled, first frame, then each frame: physics steps (with
// their contacts), frame, after frame, interface pass; disabled when the object is
// deactivated, the behaviour disabled or its scene unloaded; destroyed last.

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {

class Collider;
struct Collision;

// The hooks the frame loop calls on every live behaviour, as bits: a behaviour is
// visited only for the ones its type overrides, so a level full of parts that only
// listen for contacts costs nothing per frame.
enum FrameHook : uint8_t {
    kPhysicsStepHook = 1 << 0,
    kFrameHook = 1 << 1,
    kAfterFrameHook = 1 << 2,
    kInterfaceHook = 1 << 3,
    kEveryFrameHook = kPhysicsStepHook | kFrameHook | kAfterFrameHook | kInterfaceHook,
};
inline constexpr int kFrameHookCount = 4;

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
    // Unregistered types (tests' own behaviours) may override anything.
    uint8_t frameHooks = kEveryFrameHook;
    int hookSlots[kFrameHookCount] = {-1, -1, -1, -1};  // in the world's lists per hook
};

// The frame hooks a behaviour type overrides, known when the type is registered: a
// hook that the type and its bases leave alone still names Behaviour's own.
template <class T>
constexpr uint8_t frameHooksOf() {
    static_assert(std::is_base_of_v<Behaviour, T>);
    using Default = void (Behaviour::*)();
    uint8_t hooks = 0;
    if constexpr (!std::is_same_v<decltype(&T::onPhysicsStep), Default>) hooks |= kPhysicsStepHook;
    if constexpr (!std::is_same_v<decltype(&T::onFrame), Default>) hooks |= kFrameHook;
    if constexpr (!std::is_same_v<decltype(&T::onAfterFrame), Default>) hooks |= kAfterFrameHook;
    if constexpr (!std::is_same_v<decltype(&T::onInterface), Default>) hooks |= kInterfaceHook;
    return hooks;
}

}  // namespace engine
