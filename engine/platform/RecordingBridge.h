#pragma once
// A bridge for tests: every class answers, every static object field answers, every
// call is kept with its arguments, and results come from answers the test sets.
// The test plays the Android side by sending messages with sendToScene.

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Bridge.h"

namespace engine {

class RecordingBridge : public Bridge {
public:
    explicit RecordingBridge(MessageQueue& messages) : Bridge(messages) {}

    // A handle for any class name not made unknown with forgetClass.
    BridgeRef findClass(std::string_view className) override;
    // A handle for any field of a known class; the same field gives the same handle.
    BridgeRef staticObjectField(BridgeRef classRef, std::string_view field) override;
    // The field's full name, "a.b.C.FIELD", for any field of a known class.
    std::string staticTextField(BridgeRef classRef, std::string_view field) override;
    // Keeps the call and gives the answer set for its method (by result type); a call
    // that returns an object and has no answer set gives a new handle, named after
    // the call ("<init>()", "parse(\"x\")").
    BridgeResult invoke(const BridgeCall& call) override;

    // What calls of `method` give back from now on.
    void setAnswer(std::string method, BridgeResult result);
    // findClass(className) gives an empty handle from now on (no such class).
    void forgetClass(std::string className);

    // Every call so far, oldest first.
    const std::vector<BridgeCall>& calls() const { return recorded; }
    // Every call so far in the form of describe().
    std::vector<std::string> describedCalls() const;
    // The name a handle was issued for: "a.b.C" or "a.b.C.field"; "" if unknown.
    std::string nameOf(BridgeRef ref) const;
    void clearCalls() { recorded.clear(); }

private:
    BridgeRef intern(const std::string& name);

    std::vector<BridgeCall> recorded;
    std::map<std::string, BridgeResult> answers;
    std::set<std::string, std::less<>> unknownClasses;
    std::vector<std::string> handleNames;  // handle id - 1 -> name
};

}  // namespace engine
