#pragma once
// Plays an animation controller (AnimatorController.h) on its object: one current
// state at a time, whose clip moves the object's transforms and component fields and
// calls its events; bool and trigger parameters drive the transitions. The world's
// Animation system advances every enabled animator once per frame, after the frame
// hooks, on scaled game time: at time scale 0 nothing advances, not even a
// transition. Enabling an animator starts it again from its start state.
//
// Scene fields: "controller" (a file of assets/animations/), "startState" (empty: the
// controller's entry), "speed" (multiplier), "bools" (starting values,
// [{"name": "doorState", "value": true}]).
//
// Setting or firing a parameter the controller lacks does nothing (logged once per
// name). A trigger stays set until a transition uses it or resetTrigger() clears it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/ClipBinding.h"
#include "engine/core/Behaviour.h"

namespace engine {

struct AnimatorBool {
    std::string name;
    bool value = false;
};

class Animator : public Behaviour {
public:
    // The controller played; adopting another animator's controller() makes this
    // one play its states (from its start), with that controller's default parameters.
    void setController(ControllerRef controller);
    const ControllerRef& controller();

    void setBool(const std::string& name, bool value);
    bool getBool(const std::string& name);
    // The bool calls by name (bound call lists, animation events): the argument is
    // the parameter's name.
    void setBoolOn(const std::string& name) { setBool(name, true); }
    void setBoolOff(const std::string& name) { setBool(name, false); }
    // Whether the controller named in the scene has a bool parameter `name`, as a
    // behaviour that sets it checks when its scene is validated.
    bool controllerHasBool(std::string_view name) const;
    void setTrigger(const std::string& name);
    void resetTrigger(const std::string& name);
    // Jumps to a state now (enter and exit callbacks run); unknown names are logged.
    void play(const std::string& stateName);

    // Name of the current state; empty before the first advance or with no controller.
    const std::string& currentStateName() const;
    bool isInState(std::string_view stateName) const { return currentStateName() == stateName; }
    // Seconds played in the current state (scaled by the speeds).
    float stateTime() const { return timeInState; }
    // Passes through the current state's clip: 0 at its start, 1 at its end.
    float normalizedTime() const;

    // Reads the controller and binds its clips now rather than when first played (the
    // Animation system calls it as a scene loads).
    void prepare() { ensureController(); }

    // One step of `delta` seconds of scaled game time (the Animation system calls it).
    void advance(float delta);

    void onEnable() override;
    void onDisable() override;
    void validate(std::vector<std::string>& problems) const override;

    std::string controllerName;
    std::string startState;
    float speed = 1.0f;
    std::vector<AnimatorBool> bools;

private:
    bool ensureController();
    void adopt(ControllerRef controller);
    int parameterIndex(std::string_view name, ParameterKind kind);
    void enterState(int index);
    void applyPose();
    bool fireEvents(float from, float to, bool includeFrom);
    bool takeTransition(float before);
    bool conditionsHold(const StateTransition& transition) const;
    bool stillCurrent(uint64_t generation) const;
    void logOnce(const std::string& what);

    ControllerRef playing;
    bool controllerLookedUp = false;
    std::vector<uint8_t> values;         // per parameter: bool value or trigger set
    std::vector<CurveBinding> bindings;  // per clip curve, clips in order
    std::vector<size_t> firstBinding;    // per clip: index of its first binding
    int state = -1;
    float timeInState = 0.0f;
    bool eventsFromStart = true;  // events at the state's time 0 still due
    uint64_t changes = 0;         // bumped on every state or controller change
    std::vector<std::string> logged;
};

}  // namespace engine
