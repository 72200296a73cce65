/*
 * Steps a state machine and writes its current clip's values onto the object. A controller is
 * looked up on first use and flattened into parameter values and curve bindings, which later steps
 * reach by index. Each advance moves the state's time, applies the pose, fires the events passed,
 * then takes at most one transition. Events and state callbacks run outside code that may re-enter
 * the animator, so a shared change counter is compared before and after them to abandon work begun
 * for an earlier state.
 */
#include "engine/anim/Animator.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "engine/anim/Animation.h"
#include "engine/anim/StateBehaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"

namespace engine {

namespace {

// Passes through a looping clip are counted at most this many per frame, so a huge
// time scale cannot turn one frame into an endless stream of events.
constexpr int kMaxPassesPerFrame = 64;

// currentStateName() returns a reference, so its empty answer needs an object that outlives the
// call.
const std::string kNoState;

}  // namespace

// The animation system is asked first; the direct load serves worlds without one. A null result
// comes with the reason in `error`, which callers put in their own message.
ControllerRef findController(World& world, const std::string& name, std::string& error) {
    if (Animation* animation = world.services().animation)
        return animation->controller(name, error);
    // Scene checks run in a world of their own, with only the scene manager.
    if (SceneManager* scenes = world.services().scenes) {
        return loadController(world.registry(), scenes->assetsFolder(), name, error);
    }
    error = "no animation system to load controller '" + name + "' from";
    return nullptr;
}

void Animator::setController(ControllerRef controller) {
    // Marks the lookup as done even for a null controller, so the name from the scene does not
    // later replace what was set here.
    controllerLookedUp = true;
    adopt(std::move(controller));
}

const ControllerRef& Animator::controller() {
    ensureController();
    return playing;
}

bool Animator::ensureController() {
    if (!controllerLookedUp) {
        // Set before the lookup, so a controller that fails to load is reported once and not
        // searched for again on every frame.
        controllerLookedUp = true;
        if (!controllerName.empty()) {
            std::string error;
            ControllerRef found = findController(world(), controllerName, error);
            if (!found) spdlog::error("animator on '{}': {}", object().name(), error);
            adopt(std::move(found));
        }
    }
    return playing != nullptr;
}

// Rebuilds all that is derived from the controller: values, bindings and offsets must match its
// parameter and clip order. A null controller leaves them empty and the animator idle.
void Animator::adopt(ControllerRef controller) {
    playing = std::move(controller);
    // Tells event and callback loops still on the stack that their state is gone.
    ++changes;
    state = -1;
    timeInState = 0.0f;
    values.clear();
    bindings.clear();
    firstBinding.clear();
    if (!playing) return;

    for (const AnimatorParameter& parameter : playing->parameters) {
        // A trigger starts unset whatever its default says; only a bool takes the default.
        values.push_back(parameter.kind == ParameterKind::Bool && parameter.defaultValue ? 1 : 0);
    }
    // The scene's bools override the controller's defaults. Names that are missing or belong to a
    // trigger are passed over here without a message; validate() reports them.
    for (const AnimatorBool& start : bools) {
        const int index = playing->findParameter(start.name);
        if (index >= 0 && playing->parameters[index].kind == ParameterKind::Bool) {
            values[index] = start.value ? 1 : 0;
        }
    }
    // Every clip is bound once here, so changing state never looks anything up.
    for (const AnimationClip& clip : playing->clips) {
        // Offsets into one flat list: clips with 3 and 2 curves give 0, 3, 5, so curve 1 of clip 1
        // is bindings[3 + 1]. Unbound curves keep their slot, or later offsets would shift.
        firstBinding.push_back(bindings.size());
        for (const ClipCurve& curve : clip.curves) {
            std::string why;
            bindings.push_back(bindCurve(world().registry(), object(), curve, why));
            if (bindings.back().kind == CurveBinding::Kind::Unbound) {
                spdlog::warn("animator on '{}', clip '{}': {}", object().name(), clip.name, why);
            }
        }
    }
    firstBinding.push_back(bindings.size());
}

// Gives the index into `values`, or -1 without a controller, for an unknown name, or for a
// parameter of the other kind. A trigger can therefore not be set through setBool().
int Animator::parameterIndex(std::string_view name, ParameterKind kind) {
    if (!ensureController()) return -1;
    const int index = playing->findParameter(name);
    if (index < 0 || playing->parameters[index].kind != kind) {
        logOnce(std::string(kind == ParameterKind::Bool ? "bool '" : "trigger '") +
                std::string(name) + "' is not a parameter of controller '" + playing->name + "'");
        return -1;
    }
    return index;
}

void Animator::setBool(const std::string& name, bool value) {
    const int index = parameterIndex(name, ParameterKind::Bool);
    if (index >= 0) values[index] = value ? 1 : 0;
}

bool Animator::getBool(const std::string& name) {
    const int index = parameterIndex(name, ParameterKind::Bool);
    return index >= 0 && values[index] != 0;
}

void Animator::setTrigger(const std::string& name) {
    const int index = parameterIndex(name, ParameterKind::Trigger);
    if (index >= 0) values[index] = 1;
}

void Animator::resetTrigger(const std::string& name) {
    const int index = parameterIndex(name, ParameterKind::Trigger);
    if (index >= 0) values[index] = 0;
}

// Naming the current state restarts it: its time returns to 0 and both its enter and exit
// callbacks run.
void Animator::play(const std::string& stateName) {
    if (!ensureController()) return;
    const int index = playing->findState(stateName);
    if (index < 0) {
        logOnce("no state '" + stateName + "' in controller '" + playing->name + "'");
        return;
    }
    enterState(index);
}

const std::string& Animator::currentStateName() const {
    if (!playing || state < 0) return kNoState;
    return playing->states[state].name;
}

// Not clamped: 5 seconds into a 2 second clip gives 2.5, looping or not. A state with no clip, or
// one of zero length, counts as finished and gives 1.
float Animator::normalizedTime() const {
    if (!playing || state < 0) return 0.0f;
    const int clip = playing->states[state].clip;
    if (clip < 0 || playing->clips[clip].length <= 0.0f) return 1.0f;
    return timeInState / playing->clips[clip].length;
}

void Animator::advance(float delta) {
    if (delta <= 0.0f || !ensureController()) return;
    // The start state is entered on the first step and not in onEnable(), so parameters set in
    // between are in place before transitions are tested.
    if (state < 0) {
        const int start = startState.empty() ? playing->entryState : playing->findState(startState);
        if (start < 0) {
            logOnce("no start state '" + startState + "' in controller '" + playing->name + "'");
            return;
        }
        enterState(start);
        // A callback run by enterState() may have swapped the controller or restarted the
        // animator, leaving no state to step. If it moved to another state, the step goes on with
        // that one.
        if (state < 0) return;
    }
    // Taken after the start state is entered, since entering bumps the counter itself.
    const uint64_t generation = changes;
    const float before = timeInState;
    // Speeds may be negative in data; a clip only plays forward here.
    timeInState += delta * std::max(0.0f, speed * playing->states[state].speed);
    // Read and cleared before events fire: an event may enter a state, which sets the flag again
    // for that state, and clearing it afterwards would lose the new state's events at time 0.
    const bool includeStart = eventsFromStart;
    eventsFromStart = false;
    // The pose comes before the events, so called methods see the object where the clip puts it at
    // this time.
    applyPose();
    if (!fireEvents(before, timeInState, includeStart) || !stillCurrent(generation)) return;
    takeTransition(before);
}

void Animator::applyPose() {
    const int clipIndex = playing->states[state].clip;
    if (clipIndex < 0) return;
    const AnimationClip& clip = playing->clips[clipIndex];
    // A clip that does not loop holds its last values once past the end. A looping one wraps: 5
    // seconds into a 2 second clip samples at 1. The parser refuses looping clips without a
    // positive length, which fmod needs.
    float clipTime = std::min(timeInState, clip.length);
    if (clip.loop) clipTime = std::fmod(timeInState, clip.length);
    const TypeRegistry& registry = world().registry();
    for (size_t i = 0; i < clip.curves.size(); ++i) {
        applyCurve(registry, bindings[firstBinding[clipIndex] + i],
                   clip.curves[i].curve.evaluate(clipTime));
    }
}

// Calls the events of the clip whose times fall in (from, to] of the state's time
// (or [from, to] on the state's first step); false when a call changed the state.
bool Animator::fireEvents(float from, float to, bool includeFrom) {
    const int clipIndex = playing->states[state].clip;
    if (clipIndex < 0) return true;
    const AnimationClip& clip = playing->clips[clipIndex];
    if (clip.events.empty()) return true;
    const uint64_t generation = changes;
    const ControllerRef keepAlive = playing;  // a call may swap the controller
    // Event times are tested once per pass. With a 2 second loop, an event at 0.5 and a step from
    // 1.8 to 4.6, passes 0 to 2 put it at 0.5, 2.5 and 4.5, and the last two are due.
    const int firstPass = clip.loop ? static_cast<int>(std::floor(from / clip.length)) : 0;
    const int lastPass = clip.loop ? std::min(static_cast<int>(std::floor(to / clip.length)),
                                              firstPass + kMaxPassesPerFrame)
                                   : 0;
    for (int pass = firstPass; pass <= lastPass; ++pass) {
        const float passStart = clip.loop ? static_cast<float>(pass) * clip.length : 0.0f;
        for (const AnimationEvent& event : clip.events) {
            const float at = passStart + event.time;
            const bool due = (at > from || (includeFrom && at >= from)) && at <= to;
            if (!due) continue;
            if (object().sendMessage(event.method, event.argument) == 0) {
                logOnce("animation event '" + event.method + "': no behaviour of '" +
                        object().name() + "' has that method");
            }
            // Checked after each call, because the remaining events belong to a state that the
            // call may have left, or to an animator it may have stopped.
            if (!stillCurrent(generation)) return false;
        }
    }
    return true;
}

bool Animator::takeTransition(float before) {
    const AnimatorState& current = playing->states[state];
    const AnimationClip* clip = current.clip >= 0 ? &playing->clips[current.clip] : nullptr;
    // A state with no clip, or one of zero length, is at its end at once, so its atEnd transitions
    // are open from the first step.
    bool reachedEnd = true;
    if (clip != nullptr && clip->length > 0.0f) {
        reachedEnd =
            clip->loop ? std::floor(timeInState / clip->length) > std::floor(before / clip->length)
                       : timeInState >= clip->length;
    }
    // The first transition that qualifies wins, so their order in the controller is their
    // priority.
    for (const StateTransition& transition : current.transitions) {
        if (transition.atEnd && !reachedEnd) continue;
        if (!conditionsHold(transition)) continue;
        // Triggers are used up before the state is entered, so one set again by an enter or exit
        // callback is kept for the next transition. Triggers of transitions not taken stay set.
        for (const TransitionCondition& condition : transition.conditions) {
            if (playing->parameters[condition.parameter].kind == ParameterKind::Trigger) {
                values[condition.parameter] = 0;
            }
        }
        enterState(transition.target);
        return true;
    }
    return false;
}

bool Animator::conditionsHold(const StateTransition& transition) const {
    for (const TransitionCondition& condition : transition.conditions) {
        const bool set = values[condition.parameter] != 0;
        const bool isTrigger =
            playing->parameters[condition.parameter].kind == ParameterKind::Trigger;
        // A trigger must be set, whatever `expected` holds; a bool must equal `expected`. No
        // conditions at all counts as true, which suits a plain atEnd transition.
        if (isTrigger ? !set : set != condition.expected) return false;
    }
    return true;
}

void Animator::enterState(int index) {
    // Callbacks receive a reference to a state inside the controller, so it must survive even if
    // one of them calls setController().
    const ControllerRef keepAlive = playing;
    const int left = state;
    state = index;
    timeInState = 0.0f;
    eventsFromStart = true;
    const uint64_t generation = ++changes;
    // The state's first pose is in place before any listener hears of it.
    applyPose();

    // Enter the new state before leaving the old one: a listener that hands over on
    // exit already sees where the machine went.
    const auto notify = [&](int stateIndex, bool entering) {
        const AnimatorState& info = keepAlive->states[stateIndex];
        const auto& parts = object().components();
        // Walks by index and reads the size again each time, since a callback may change the
        // component list. A callback that changes state ends the walk, and the remaining notices
        // of this change, exits included, are not sent.
        for (size_t i = 0; i < parts.size() && stillCurrent(generation); ++i) {
            auto* listener = dynamic_cast<StateBehaviour*>(parts[i].get());
            if (listener == nullptr || !listener->enabled() || !listener->listensTo(info.name))
                continue;
            if (entering)
                listener->onStateEnter(*this, info);
            else
                listener->onStateExit(*this, info);
        }
    };
    notify(index, true);
    if (left >= 0) notify(left, false);
}

bool Animator::stillCurrent(uint64_t generation) const {
    return generation == changes && isRunning();
}

void Animator::onEnable() {
    // Parameter values and the controller are kept, so a restarted animator may leave its start
    // state at once on a bool or trigger set earlier.
    state = -1;
    timeInState = 0.0f;
    if (Animation* animation = world().services().animation) {
        animation->add(*this);
    } else {
        logOnce("the world has no animation system: animator does not run");
    }
}

void Animator::onDisable() {
    if (Animation* animation = world().services().animation) animation->remove(*this);
    // Needed besides the isRunning() test: a callback may disable and enable the animator again,
    // and the loop that called it must still stop.
    ++changes;
}

void Animator::logOnce(const std::string& what) {
    // Compares the full text, so the same name used as a bool and as a trigger is reported once
    // for each.
    if (std::find(logged.begin(), logged.end(), what) != logged.end()) return;
    logged.push_back(what);
    spdlog::warn("animator on '{}': {}", object().name(), what);
}

// Looks the controller up by its scene name and leaves `playing` alone, so it works before
// anything is prepared and ignores one given to setController().
bool Animator::controllerHasBool(std::string_view name) const {
    if (controllerName.empty()) return false;
    std::string error;
    const ControllerRef found = findController(world(), controllerName, error);
    if (!found) return false;
    const int index = found->findParameter(name);
    return index >= 0 && found->parameters[index].kind == ParameterKind::Bool;
}

// Collects every problem it can, but stops early when there is no controller to compare the other
// fields with.
void Animator::validate(std::vector<std::string>& problems) const {
    if (controllerName.empty()) {
        if (!startState.empty() || !bools.empty())
            problems.push_back("Animator: parameters set but no controller");
        return;
    }
    std::string error;
    const ControllerRef found = findController(world(), controllerName, error);
    if (!found) {
        problems.push_back("Animator.controller: " + error);
        return;
    }
    if (!startState.empty() && found->findState(startState) < 0) {
        problems.push_back("Animator.startState: no state '" + startState + "' in controller '" +
                           controllerName + "'");
    }
    for (const AnimatorBool& start : bools) {
        const int index = found->findParameter(start.name);
        if (index < 0 || found->parameters[index].kind != ParameterKind::Bool) {
            problems.push_back("Animator.bools: no bool parameter '" + start.name +
                               "' in controller '" + controllerName + "'");
        }
    }
    // A disabled animator may only hold a controller for another one to take, so
    // its own object need not have what the clips animate.
    if (!enabled()) return;
    for (const AnimationClip& clip : found->clips) {
        for (const ClipCurve& curve : clip.curves) {
            std::string why;
            // A trial binding: the result is dropped, and only whether it bound and the reason why
            // not are used.
            if (bindCurve(world().registry(), object(), curve, why).kind ==
                CurveBinding::Kind::Unbound) {
                problems.push_back("Animator: clip '" + clip.name + "' of '" + controllerName +
                                   "': " + why);
            }
        }
    }
}

}  // namespace engine
