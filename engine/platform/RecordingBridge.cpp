/*
 * Gives out numbered handles for names and answers calls from a table keyed by method name. Class
 * lookups, object fields and unanswered object calls all pass through intern, which keeps each
 * name once in handleNames, and nameOf turns a handle back into its name. That list only grows, so
 * a handle keeps its meaning for the life of the bridge, even after clearCalls.
 */
#include "engine/platform/RecordingBridge.h"

#include <algorithm>

namespace engine {

BridgeRef RecordingBridge::findClass(std::string_view className) {
    if (unknownClasses.count(className) > 0) return {};
    return intern(std::string(className));
}

BridgeRef RecordingBridge::staticObjectField(BridgeRef classRef, std::string_view field) {
    const std::string owner = nameOf(classRef);
    if (owner.empty()) return {};
    return intern(owner + "." + std::string(field));
}

std::string RecordingBridge::staticTextField(BridgeRef classRef, std::string_view field) {
    const std::string owner = nameOf(classRef);
    if (owner.empty()) return {};
    return owner + "." + std::string(field);
}

BridgeResult RecordingBridge::invoke(const BridgeCall& call) {
    // Recorded before the lookup, so a call without a usable answer is kept too. The count after
    // this push also numbers the object made below.
    recorded.push_back(call);
    const auto found = answers.find(call.method);
    if (found == answers.end()) {
        if (call.returns != BridgeReturn::Object) return {};
        // Each call gets an object of its own, so a test can follow where it goes.
        return intern(describe(call) + " #" + std::to_string(recorded.size()));
    }
    // An answer of the wrong type is what a failed call gives: nothing.
    const bool fits =
        (call.returns == BridgeReturn::Int && std::holds_alternative<int>(found->second)) ||
        (call.returns == BridgeReturn::Text &&
         std::holds_alternative<std::string>(found->second)) ||
        (call.returns == BridgeReturn::Object && std::holds_alternative<BridgeRef>(found->second));
    return fits ? found->second : BridgeResult{};
}

void RecordingBridge::setAnswer(std::string method, BridgeResult result) {
    answers[std::move(method)] = std::move(result);
}

void RecordingBridge::forgetClass(std::string className) {
    unknownClasses.insert(std::move(className));
}

std::vector<std::string> RecordingBridge::describedCalls() const {
    std::vector<std::string> lines;
    lines.reserve(recorded.size());
    for (const BridgeCall& call : recorded) lines.push_back(describe(call));
    return lines;
}

std::string RecordingBridge::nameOf(BridgeRef ref) const {
    // Ids start at 1: with three names stored, id 3 reads index 2 and id 4 gives an empty name,
    // which the field lookups take as an unknown class.
    if (!ref || ref.id > handleNames.size()) return {};
    return handleNames[ref.id - 1];
}

BridgeRef RecordingBridge::intern(const std::string& name) {
    const auto found = std::find(handleNames.begin(), handleNames.end(), name);
    if (found != handleNames.end()) {
        // A name found at index 2 gives id 3 again, so asking twice yields equal handles.
        return BridgeRef{static_cast<uint32_t>(found - handleNames.begin()) + 1};
    }
    handleNames.push_back(name);
    return BridgeRef{static_cast<uint32_t>(handleNames.size())};
}

}  // namespace engine
