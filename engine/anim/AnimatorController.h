#pragma once
// An animation controller: the state machine an Animator plays, with its clips and
// parameters. Controllers are data, one file each under assets/animations/<Name>.json:
//
// {
//   "parameters": [{"name": "doorState", "type": "bool", "default": false},
//                  {"name": "desert03", "type": "trigger"}],
//   "clips": [{"name": "Fly", "length": 4, "loop": false,
//              "curves": [{"path": "", "property": "position.x", "curve": "linear"},
//                         {"path": "Lens", "property": "Image.fillAmount", "curve": [...]}],
//              "events": [{"time": 0.5, "method": "CounterChange"}]}],
//   "entry": "Fly",
//   "states": [{"name": "Fly", "clip": "Fly", "speed": 1,
//               "transitions": [{"to": "Done", "atEnd": true},
//                               {"to": "Door", "when": [{"parameter": "doorState", "is": true}]}]}]
// }
//
// Curve properties: "position.x|y|z", "rotation.x|y|z" (local Euler degrees),
// "scale.x|y|z" of the target's transform, or "<Type>.<field>" for a float field of a
// registered component on the target, "<Type>.<field>.<channel>" for one channel
// (x y z w or r g b a) of a vector or colour field. "path" leads from the animated
// object to the target ("" or "." is the object itself). Transform properties and
// float fields cost no allocation; a channel of a vector or colour field goes through
// the field's JSON form (a small allocation per frame while it plays).
//
// A transition fires when all its conditions hold (a trigger is set; a bool equals
// "is", default true) and, with "atEnd", once the state's clip has played to its end
// (every pass, for a looping clip). Transitions are instant; the first that holds wins.

#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Arg.h"

namespace engine {

class TypeRegistry;

enum class ParameterKind { Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    ParameterKind kind = ParameterKind::Bool;
    bool defaultValue = false;
};

struct ClipCurve {
    std::string path;      // from the animated object to the target
    std::string property;  // see the top of this file
    AnimationCurve curve;
};

struct AnimationEvent {
    float time = 0.0f;  // seconds into the clip
    std::string method;
    Arg argument;
};

struct AnimationClip {
    std::string name;
    float length = 0.0f;  // seconds; the last key or event when not given
    bool loop = false;
    std::vector<ClipCurve> curves;
    std::vector<AnimationEvent> events;  // sorted by time
};

struct TransitionCondition {
    int parameter = -1;    // index into the controller's parameters
    bool expected = true;  // bools only; a trigger must be set
};

struct StateTransition {
    int target = -1;  // index into the controller's states
    bool atEnd = false;
    std::vector<TransitionCondition> conditions;
};

struct AnimatorState {
    std::string name;
    int clip = -1;  // index into the controller's clips; -1: a state with no clip
    float speed = 1.0f;
    std::vector<StateTransition> transitions;
};

struct AnimatorController {
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimationClip> clips;
    std::vector<AnimatorState> states;
    int entryState = 0;

    int findParameter(std::string_view parameterName) const;
    int findState(std::string_view stateName) const;
    int findClip(std::string_view clipName) const;
};

using ControllerRef = std::shared_ptr<const AnimatorController>;

// Reads a controller from its JSON form; null with `error` set when the data is
// wrong (an unknown state, clip or parameter name, a malformed curve, ...).
ControllerRef parseController(const TypeRegistry& registry, std::string name,
                              const nlohmann::json& json, std::string& error);
// Reads assets/animations/<name>.json below `assetsFolder`.
ControllerRef loadController(const TypeRegistry& registry,
                             const std::filesystem::path& assetsFolder, const std::string& name,
                             std::string& error);

}  // namespace engine
