/*
 * Builds the typed host calls on top of the virtual invoke() and filters the text messages that
 * come the other way. Each shorthand packs target, method and arguments into a BridgeCall with the
 * expected result type, then unpacks the variant that comes back. For incoming messages,
 * sendToScene() compares the names with those set by receiveMessagesAt() and posts to the scene's
 * queue only on a match. describe() turns a call into a line of text.
 */
#include "engine/platform/Bridge.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/MessageQueue.h"

namespace engine {

namespace {

std::string quoted(const std::string& text) {
    // JSON string syntax: every control character and quote escaped, and invalid
    // UTF-8 replaced, so a line never breaks whatever a caller passed.
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string describeArg(const BridgeArg& arg) {
    if (const int* number = std::get_if<int>(&arg)) return std::to_string(*number);
    if (const std::string* text = std::get_if<std::string>(&arg)) return quoted(*text);
    if (const auto* texts = std::get_if<std::vector<std::string>>(&arg)) {
        std::string out = "[";
        for (size_t i = 0; i < texts->size(); ++i) {
            if (i > 0) out += ", ";
            out += quoted((*texts)[i]);
        }
        return out + "]";
    }
    // BridgeRef is the one alternative left after the three checks above; a handle with id 7 is
    // written as #7.
    std::string handle = "#";
    handle += std::to_string(std::get<BridgeRef>(arg).id);
    return handle;
}

}  // namespace

// The target is left out, so the same call on two objects gives the same text.
std::string describe(const BridgeCall& call) {
    std::string out = call.method + "(";
    for (size_t i = 0; i < call.args.size(); ++i) {
        if (i > 0) out += ", ";
        out += describeArg(call.args[i]);
    }
    return out + ")";
}

void Bridge::call(BridgeRef target, std::string method, std::vector<BridgeArg> args) {
    invoke(BridgeCall{target, std::move(method), std::move(args), BridgeReturn::Nothing});
}

int Bridge::callInt(BridgeRef target, std::string method, std::vector<BridgeArg> args) {
    const BridgeResult result =
        invoke(BridgeCall{target, std::move(method), std::move(args), BridgeReturn::Int});
    // get_if gives null for any other type, including the empty result of a failed call, so the
    // caller cannot tell a failure from a real 0.
    const int* number = std::get_if<int>(&result);
    return number != nullptr ? *number : 0;
}

std::string Bridge::callText(BridgeRef target, std::string method, std::vector<BridgeArg> args) {
    BridgeResult result =
        invoke(BridgeCall{target, std::move(method), std::move(args), BridgeReturn::Text});
    // The result is not const here, so its text can be moved out instead of copied.
    std::string* text = std::get_if<std::string>(&result);
    return text != nullptr ? std::move(*text) : std::string();
}

void Bridge::receiveMessagesAt(std::string objectName, std::vector<std::string> methods) {
    // Object and methods change under one lock, so a message from another thread is never checked
    // against a new object with the old methods.
    const std::lock_guard<std::mutex> guard(inboxLock);
    inboxObject = std::move(objectName);
    inboxMethods = std::move(methods);
}

bool Bridge::sendToScene(std::string objectName, std::string method, std::string text) {
    {
        const std::lock_guard<std::mutex> guard(inboxLock);
        // The empty check comes first because an empty objectName would otherwise equal an
        // inboxObject that was never set.
        const bool allowed =
            !inboxObject.empty() && objectName == inboxObject &&
            std::find(inboxMethods.begin(), inboxMethods.end(), method) != inboxMethods.end();
        if (!allowed) {
            // The parentheses around quoted turn off argument-dependent lookup, which could also
            // find std::quoted for a std::string.
            spdlog::warn("host message {} for {} dropped: only {}'s answers are delivered",
                         (quoted)(method), (quoted)(objectName),
                         inboxObject.empty() ? std::string("no object") : (quoted)(inboxObject));
            return false;
        }
    }
    // Posted after the block has released inboxLock, so the queue's work does not hold up other
    // users of the inbox.
    sceneMessages.post(NamedMessage{std::move(objectName), std::move(method), std::move(text)});
    return true;
}

BridgeRef hostActivity(Bridge& bridge) {
    const BridgeRef player = bridge.findClass(kPlayerClass);
    if (!player) return {};
    return bridge.staticObjectField(player, kCurrentActivityField);
}

BridgeRef Bridge::callObject(BridgeRef target, std::string method, std::vector<BridgeArg> args) {
    const BridgeResult result =
        invoke(BridgeCall{target, std::move(method), std::move(args), BridgeReturn::Object});
    const BridgeRef* object = std::get_if<BridgeRef>(&result);
    return object != nullptr ? *object : BridgeRef{};
}

BridgeRef Bridge::newObject(BridgeRef classRef, std::vector<BridgeArg> args) {
    return callObject(classRef, std::string(kConstructor), std::move(args));
}

}  // namespace engine
