/*
 * Turns a controller's JSON file into index-linked parameters, clips and states, or into one error
 * message that names the place of the fault. loadController() reads the file and parseController()
 * hands the document to a Reader, whose methods each check and fill one kind of element. Names are
 * resolved to vector positions while reading, so parameters and clips are read before states, and
 * all states before any transition. The first fault ends the reading, and the partly filled
 * controller is discarded.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <initializer_list>

#include "engine/anim/ClipBinding.h"
#include "engine/core/RegistryBuilder.h"

namespace engine {

// Gives the position in `parameters`, or -1. Transition conditions and the animator's values use
// the same position, so the list must keep its order once read.
int AnimatorController::findParameter(std::string_view parameterName) const {
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == parameterName) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::findState(std::string_view stateName) const {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == stateName) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::findClip(std::string_view clipName) const {
    for (size_t i = 0; i < clips.size(); ++i) {
        if (clips[i].name == clipName) return static_cast<int>(i);
    }
    return -1;
}

namespace {

using nlohmann::json;

// Reading fails with a message that says where in the file the fault is.
struct Reader {
    const TypeRegistry& registry;
    std::string& error;

    // Returns false so that a check can report and leave in one statement.
    bool fail(const std::string& where, const std::string& why) {
        error = where + ": " + why;
        return false;
    }

    // Run first on each element: it also proves that the value is an object, which the key lookups
    // after it rely on. Refusing unknown keys turns a misspelled optional key into an error
    // instead of a silent default.
    bool onlyKeys(const json& object, const std::string& where,
                  std::initializer_list<std::string_view> allowed) {
        if (!object.is_object()) return fail(where, "expected an object");
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (std::find(allowed.begin(), allowed.end(), it.key()) == allowed.end()) {
                return fail(where, "unknown key '" + it.key() + "'");
            }
        }
        return true;
    }

    bool name(const json& object, const std::string& where, std::string& out) {
        // The order matters: operator[] on a const json object requires the key to exist, so
        // contains() has to come first.
        if (!object.contains("name") || !object["name"].is_string() ||
            object["name"].get<std::string>().empty()) {
            return fail(where, "needs a \"name\"");
        }
        out = object["name"].get<std::string>();
        return true;
    }

    bool number(const json& object, const char* key, const std::string& where, float& out) {
        // An absent key is no error and leaves `out` as it was, so the caller's value serves as
        // the default. flag() works in the same way.
        if (!object.contains(key)) return true;
        // Tests the value after narrowing to float: 1e39 is an ordinary double but becomes
        // infinite as a float, and would spoil every time computed from it.
        if (!object[key].is_number() || !std::isfinite(object[key].get<float>())) {
            return fail(where + "." + key, "expected a finite number");
        }
        out = object[key].get<float>();
        return true;
    }

    bool flag(const json& object, const char* key, const std::string& where, bool& out) {
        if (!object.contains(key)) return true;
        if (!object[key].is_boolean()) return fail(where + "." + key, "expected true or false");
        out = object[key].get<bool>();
        return true;
    }

    // Hands out a pointer into the document, or to a shared empty list when the key is absent, so
    // callers loop without a null check. The pointer is valid only as long as the document.
    bool list(const json& object, const char* key, const std::string& where, const json*& out) {
        static const json kEmpty = json::array();
        out = &kEmpty;
        if (!object.contains(key)) return true;
        if (!object[key].is_array()) return fail(where + "." + key, "expected a list");
        out = &object[key];
        return true;
    }

    bool parameter(const json& data, const std::string& where, AnimatorParameter& out) {
        if (!onlyKeys(data, where, {"name", "type", "default"}) || !name(data, where, out.name)) {
            return false;
        }
        // A parameter without a type is a bool.
        const std::string kind = data.value("type", std::string("bool"));
        if (kind == "bool")
            out.kind = ParameterKind::Bool;
        else if (kind == "trigger")
            out.kind = ParameterKind::Trigger;
        else
            return fail(where + ".type", "expected \"bool\" or \"trigger\"");
        return flag(data, "default", where, out.defaultValue);
    }

    bool curve(const json& data, const std::string& where, ClipCurve& out) {
        if (!onlyKeys(data, where, {"path", "property", "curve"})) return false;
        // Without a path the string stays empty. The path is not checked here, as no object is at
        // hand; that waits until bindCurve() is given one.
        out.path = data.value("path", std::string());
        if (!data.contains("property") || !data["property"].is_string()) {
            return fail(where, "needs a \"property\"");
        }
        out.property = data["property"].get<std::string>();
        std::string why;
        // Checks the property against the registered types alone, so a wrong one is refused when
        // the file is read and not when an animator first binds it.
        if (!checkProperty(registry, out.property, why)) return fail(where + ".property", why);
        if (!data.contains("curve")) return fail(where, "needs a \"curve\"");
        ReadContext ctx(registry);
        if (!readCurve(data["curve"], out.curve, ctx)) return fail(where + ".curve", ctx.error);
        return true;
    }

    bool event(const json& data, const std::string& where, AnimationEvent& out) {
        if (!onlyKeys(data, where, {"time", "method", "arg"}) ||
            !number(data, "time", where, out.time)) {
            return false;
        }
        if (!data.contains("method") || !data["method"].is_string()) {
            return fail(where, "needs a \"method\"");
        }
        out.method = data["method"].get<std::string>();
        // Without "arg" the argument keeps its default value, and the method is still called with
        // it.
        if (!data.contains("arg")) return true;
        // Objects are turned away before readField(), so the message says what an event accepts.
        if (data["arg"].is_object())
            return fail(where + ".arg", "an event takes a number or a string");
        ReadContext ctx(registry);
        if (!readField(data["arg"], out.argument, ctx)) return fail(where + ".arg", ctx.error);
        return true;
    }

    bool clip(const json& data, const std::string& where, AnimationClip& out) {
        if (!onlyKeys(data, where, {"name", "length", "loop", "curves", "events"}) ||
            !name(data, where, out.name) || !flag(data, "loop", where, out.loop)) {
            return false;
        }
        const json* curves = nullptr;
        const json* events = nullptr;
        if (!list(data, "curves", where, curves) || !list(data, "events", where, events))
            return false;
        // Gathers the latest moment at which anything happens in the clip, for use as its length
        // when the file gives none.
        float end = 0.0f;
        for (size_t i = 0; i < curves->size(); ++i) {
            // The element is added first and filled in place. A failure leaves it half read, which
            // does no harm because the whole controller is then dropped.
            ClipCurve& added = out.curves.emplace_back();
            if (!curve((*curves)[i], where + ".curves[" + std::to_string(i) + "]", added))
                return false;
            end = std::max(end, added.curve.endTime());
        }
        for (size_t i = 0; i < events->size(); ++i) {
            AnimationEvent& added = out.events.emplace_back();
            if (!event((*events)[i], where + ".events[" + std::to_string(i) + "]", added))
                return false;
            end = std::max(end, added.time);
        }
        // The animator fires events in list order, so they must be sorted by time. The stable sort
        // keeps events of equal time in the order the file lists them.
        std::stable_sort(
            out.events.begin(), out.events.end(),
            [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
        // With curves ending at 1.2 and an event at 1.5 the length is 1.5, unless "length" is
        // present, which replaces it, whether longer or shorter.
        out.length = end;
        if (!number(data, "length", where, out.length)) return false;
        if (out.length < 0.0f) return fail(where + ".length", "must not be negative");
        // Playing a loop divides by its length and takes a remainder with it, so zero is refused.
        // A clip that does not loop may have length 0: it is a fixed pose.
        if (out.loop && out.length <= 0.0f)
            return fail(where, "a looping clip needs a length above 0");
        return true;
    }

    // States are read in two passes: names first, so transitions may point forward.
    bool stateNames(const json& data, const std::string& where, AnimatorController& controller,
                    AnimatorState& out) {
        // "transitions" is allowed here but left unread, because the states they point to may not
        // exist yet.
        if (!onlyKeys(data, where, {"name", "clip", "speed", "transitions"}) ||
            !name(data, where, out.name) || !number(data, "speed", where, out.speed)) {
            return false;
        }
        // The controller holds only the states before this one, so a match is a true duplicate.
        // Transitions find states by name, and a second one of that name could never be reached.
        if (controller.findState(out.name) >= 0)
            return fail(where, "a second state named '" + out.name + "'");
        // The clip is optional, but one that is named must exist. Clips have been read by now, so
        // the name becomes an index here.
        if (data.contains("clip")) {
            if (!data["clip"].is_string()) return fail(where + ".clip", "expected a clip name");
            out.clip = controller.findClip(data["clip"].get<std::string>());
            if (out.clip < 0) {
                return fail(where + ".clip",
                            "no clip named '" + data["clip"].get<std::string>() + "'");
            }
        }
        return true;
    }

    // "is" gives the value a bool must have. It is accepted for triggers too, though the animator
    // does not look at it for them.
    bool condition(const json& data, const std::string& where, const AnimatorController& controller,
                   TransitionCondition& out) {
        if (!onlyKeys(data, where, {"parameter", "is"}) || !flag(data, "is", where, out.expected)) {
            return false;
        }
        if (!data.contains("parameter") || !data["parameter"].is_string()) {
            return fail(where, "needs a \"parameter\"");
        }
        const std::string parameterName = data["parameter"].get<std::string>();
        out.parameter = controller.findParameter(parameterName);
        if (out.parameter < 0)
            return fail(where + ".parameter", "no parameter named '" + parameterName + "'");
        return true;
    }

    bool transition(const json& data, const std::string& where,
                    const AnimatorController& controller, StateTransition& out) {
        if (!onlyKeys(data, where, {"to", "atEnd", "when"}) ||
            !flag(data, "atEnd", where, out.atEnd)) {
            return false;
        }
        if (!data.contains("to") || !data["to"].is_string())
            return fail(where, "needs a target state \"to\"");
        // Any state can be the target, including the one that holds the transition, which then
        // restarts itself.
        out.target = controller.findState(data["to"].get<std::string>());
        if (out.target < 0)
            return fail(where + ".to", "no state named '" + data["to"].get<std::string>() + "'");
        const json* conditions = nullptr;
        if (!list(data, "when", where, conditions)) return false;
        for (size_t i = 0; i < conditions->size(); ++i) {
            if (!condition((*conditions)[i], where + ".when[" + std::to_string(i) + "]", controller,
                           out.conditions.emplace_back())) {
                return false;
            }
        }
        // With neither, nothing would hold the transition back, and the state would be left on its
        // first step.
        if (!out.atEnd && out.conditions.empty()) {
            return fail(where, "a transition needs \"atEnd\" or conditions in \"when\"");
        }
        return true;
    }

    // Fills `out` in dependency order: clips before the states that play them, then every state
    // name, then the transitions that refer to states and parameters. Changing this order makes
    // valid names fail to resolve. "comment" is accepted and ignored.
    bool controller(const json& data, AnimatorController& out) {
        if (!onlyKeys(data, "controller", {"parameters", "clips", "states", "entry", "comment"}))
            return false;
        const json* parameters = nullptr;
        const json* clips = nullptr;
        const json* states = nullptr;
        if (!list(data, "parameters", "controller", parameters) ||
            !list(data, "clips", "controller", clips) ||
            !list(data, "states", "controller", states)) {
            return false;
        }
        for (size_t i = 0; i < parameters->size(); ++i) {
            // Built apart from the list, so the duplicate check compares it with earlier
            // parameters and not with itself. Clips below follow the same pattern.
            AnimatorParameter added;
            const std::string where = "parameters[" + std::to_string(i) + "]";
            if (!parameter((*parameters)[i], where, added)) return false;
            if (out.findParameter(added.name) >= 0)
                return fail(where, "a second parameter named '" + added.name + "'");
            out.parameters.push_back(std::move(added));
        }
        for (size_t i = 0; i < clips->size(); ++i) {
            AnimationClip added;
            const std::string where = "clips[" + std::to_string(i) + "]";
            if (!clip((*clips)[i], where, added)) return false;
            if (out.findClip(added.name) >= 0)
                return fail(where, "a second clip named '" + added.name + "'");
            out.clips.push_back(std::move(added));
        }
        // Without this check an empty controller would load and leave an animator with nothing to
        // enter.
        if (states->empty()) return fail("states", "a controller needs at least one state");
        for (size_t i = 0; i < states->size(); ++i) {
            AnimatorState added;
            if (!stateNames((*states)[i], "states[" + std::to_string(i) + "]", out, added))
                return false;
            out.states.push_back(std::move(added));
        }
        // The second pass. The first added exactly one state per list element and proved each to
        // be an object, so index i means the same state in the document and in `out`.
        for (size_t i = 0; i < states->size(); ++i) {
            const json* transitions = nullptr;
            const std::string where = "states[" + std::to_string(i) + "]";
            if (!list((*states)[i], "transitions", where, transitions)) return false;
            for (size_t t = 0; t < transitions->size(); ++t) {
                StateTransition added;
                if (!transition((*transitions)[t],
                                where + ".transitions[" + std::to_string(t) + "]", out, added)) {
                    return false;
                }
                out.states[i].transitions.push_back(std::move(added));
            }
        }
        // Without "entry" the default index of the controller stays. An animator's own startState
        // takes precedence over either.
        if (data.contains("entry")) {
            if (!data["entry"].is_string()) return fail("entry", "expected a state name");
            out.entryState = out.findState(data["entry"].get<std::string>());
            if (out.entryState < 0)
                return fail("entry", "no state named '" + data["entry"].get<std::string>() + "'");
        }
        return true;
    }
};

}  // namespace

// Gives null with `error` set on any fault, so a caller never sees a controller with unresolved
// names. `name` is only a label here, used in the animator's messages.
ControllerRef parseController(const TypeRegistry& registry, std::string name,
                              const nlohmann::json& json, std::string& error) {
    auto controller = std::make_shared<AnimatorController>();
    controller->name = std::move(name);
    Reader reader{registry, error};
    if (!reader.controller(json, *controller)) return nullptr;
    return controller;
}

ControllerRef loadController(const TypeRegistry& registry,
                             const std::filesystem::path& assetsFolder, const std::string& name,
                             std::string& error) {
    const std::filesystem::path file = assetsFolder / "animations" / (name + ".json");
    // The name must be a plain file name: separators and ".." are refused before anything is
    // opened, so it cannot lead out of the animations folder. An empty name would otherwise ask
    // for a file called ".json".
    if (name.empty() || name.find_first_of("/\\") != std::string::npos ||
        name.find("..") != std::string::npos) {
        error = "'" + name + "' is not a controller name";
        return nullptr;
    }
    std::ifstream in(file);
    if (!in) {
        error = file.string() + ": no such controller file";
        return nullptr;
    }
    // The last argument turns exceptions off, so malformed text yields a discarded value that is
    // tested below.
    const nlohmann::json parsed = nlohmann::json::parse(in, nullptr, false);
    if (parsed.is_discarded()) {
        error = file.string() + ": not valid JSON";
        return nullptr;
    }
    ControllerRef controller = parseController(registry, name, parsed, error);
    // The parser knows only positions within the document, so the file's path is put in front, as
    // in the messages above.
    if (!controller) error = file.string() + ": " + error;
    return controller;
}

}  // namespace engine
