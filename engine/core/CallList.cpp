/*
 * Runs a configured list of calls and converts call arguments to and from scene JSON. Reading goes
 * from the list to its entries and then to each argument; an object argument starts empty and is
 * filled in later through ReadContext, once its path is resolved. Running takes the entries in
 * order and sends each either to the target object itself or to its components by method name.
 */
#include "engine/core/CallList.h"

#include <spdlog/spdlog.h>

#include "engine/core/RegistryBuilder.h"
#include "engine/core/SceneObject.h"

namespace engine {

void CallList::invoke() const {
    // Copy: a call may destroy the object that holds this list.
    const std::vector<BoundCall> snapshot = calls;
    for (const BoundCall& call : snapshot) {
        // Looked up at each entry rather than up front, because an earlier call in the list may
        // have removed this target.
        SceneObject* target = call.target.get();
        if (target == nullptr) continue;
        // Only an Int takes this branch. JSON true is stored as 1 and so works too, while 1.0 is
        // stored as a Float and goes to sendMessage.
        if (call.method == "SetActive" && kindOf(call.argument) == ArgKind::Int) {
            target->setActive(std::get<int>(call.argument) != 0);
            continue;
        }
        if (target->sendMessage(call.method, call.argument) == 0) {
            spdlog::warn("bound call '{}' on '{}': no behaviour has that method", call.method,
                         target->name());
        }
    }
}

// The argument of a bound call: a number, a string or {"object": "path"}.
template <>
bool readField<Arg>(const nlohmann::json& json, Arg& out, ReadContext& ctx) {
    if (json.is_null()) {
        out = std::monostate{};
    } else if (json.is_boolean()) {
        out = json.get<bool>() ? 1 : 0;
    } else if (json.is_number_integer()) {
        // Tested before is_number(), which accepts integers too: 1 stays an Int and 1.5 becomes a
        // Float.
        out = json.get<int>();
    } else if (json.is_number()) {
        out = json.get<float>();
    } else if (json.is_string()) {
        out = json.get<std::string>();
    } else if (json.is_object() && json.contains("object") && json["object"].is_string()) {
        out = Ref<SceneObject>();
        // The callback writes through this pointer, so the Arg must stay at the same address until
        // references are resolved.
        Arg* slot = &out;
        ctx.resolveLater(json["object"].get<std::string>(), [slot](SceneObject* found) {
            *slot = Ref<SceneObject>(found);
            return std::string();
        });
    } else {
        ctx.error = "expected a number, a string or {\"object\": path}";
        return false;
    }
    return true;
}

template <>
void writeField<Arg>(const Arg& value, nlohmann::json& out) {
    switch (kindOf(value)) {
        case ArgKind::Int:
            out = std::get<int>(value);
            break;
        case ArgKind::Float:
            out = std::get<float>(value);
            break;
        case ArgKind::String:
            out = std::get<std::string>(value);
            break;
        case ArgKind::Object: {
            SceneObject* target = std::get<Ref<SceneObject>>(value).get();
            out = nlohmann::json::object();
            out["object"] = target != nullptr ? nlohmann::json(target->path()) : nlohmann::json();
            break;
        }
        case ArgKind::None:
            out = nullptr;
            break;
    }
}

template <>
bool readField<CallList>(const nlohmann::json& json, CallList& out, ReadContext& ctx) {
    return readField(json, out.calls, ctx);
}

template <>
void writeField<CallList>(const CallList& value, nlohmann::json& out) {
    writeField(value.calls, out);
}

void registerCallListType(TypeRegistry& registry) {
    registerType<BoundCall>(registry, "BoundCall")
        .field("target", &BoundCall::target)
        .field("method", &BoundCall::method)
        .field("arg", &BoundCall::argument);
}

}  // namespace engine
