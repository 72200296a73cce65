#pragma once
// The bridge to the Android side of the device: classes and objects reached by
// name, static fields, method calls by name, and named text messages sent back to
// a scene object. Game code sees only this interface; the desktop build talks to
// a simulated host (SimulatedHost), tests to a recording one (RecordingBridge), and
// an Android build would talk to the JVM.
//
// Calls are made on the main thread. Messages from the Android side may arrive on
// any thread; they are queued and the world delivers them between frames.

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class MessageQueue;

// Handle to an Android-side class or object; 0 names nothing. A handle stays valid
// as long as the bridge that issued it, or until an object's handle is released.
struct BridgeRef {
    uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const BridgeRef&) const = default;
};

// One argument of a call: an int, a text, an array of texts or an Android object.
using BridgeArg = std::variant<int, std::string, std::vector<std::string>, BridgeRef>;
// What a call gave back: nothing (a void method, or a failed call), an int, a text
// or an Android object.
using BridgeResult = std::variant<std::monostate, int, std::string, BridgeRef>;

// The result type the caller expects; an Android method is found by its name and
// the types of its arguments and result.
enum class BridgeReturn { Nothing, Int, Text, Object };

// The method name of a constructor, as Java's own reflection calls it.
inline constexpr std::string_view kConstructor = "<init>";

struct BridgeCall {
    BridgeRef target;  // an object, or a class for a static method
    std::string method;
    std::vector<BridgeArg> args;
    BridgeReturn returns = BridgeReturn::Nothing;
};

// "showBanner(1200)", "initWaterFallBannerAd(\"Banner1\", \"18049\", 1200, -1)":
// a call as a line of text for logs and tests (texts quoted and escaped).
std::string describe(const BridgeCall& call);

// The class of our Android player and its static field holding the host activity.
inline constexpr std::string_view kPlayerClass = "com.sidestunt.engine.GamePlayer";
inline constexpr std::string_view kCurrentActivityField = "currentActivity";

class Bridge {
public:
    explicit Bridge(MessageQueue& messages) : sceneMessages(messages) {}
    Bridge(const Bridge&) = delete;
    Bridge& operator=(const Bridge&) = delete;
    virtual ~Bridge() = default;

    // The class of that fully qualified name ("a.b.C"), or an empty handle.
    virtual BridgeRef findClass(std::string_view className) = 0;
    // The object held in a static field of a class, or an empty handle.
    virtual BridgeRef staticObjectField(BridgeRef classRef, std::string_view field) = 0;
    // The text held in a static field of a class ("ACTION_SEND"), or "" when there is
    // no such field.
    virtual std::string staticTextField(BridgeRef /*classRef*/, std::string_view /*field*/) {
        return {};
    }
    // Calls a method by name; an empty result when it returns nothing or fails
    // (a failure is logged by the bridge, never thrown).
    virtual BridgeResult invoke(const BridgeCall& call) = 0;
    // The caller is done with an object a call gave back, so the Android side may let
    // it go (on the JVM, its global reference is deleted). Classes and static fields
    // stay. Using a released handle is a failed call.
    virtual void release(BridgeRef /*object*/) {}

    // Shorthands for invoke with the three result types. A failed call gives 0 or "".
    void call(BridgeRef target, std::string method, std::vector<BridgeArg> args = {});
    int callInt(BridgeRef target, std::string method, std::vector<BridgeArg> args = {});
    std::string callText(BridgeRef target, std::string method, std::vector<BridgeArg> args = {});
    BridgeRef callObject(BridgeRef target, std::string method, std::vector<BridgeArg> args = {});
    // A new instance of a class: a call of its constructor. Empty when that fails.
    BridgeRef newObject(BridgeRef classRef, std::vector<BridgeArg> args = {});

    // The one scene object the Android side may reach, and the methods of it that it
    // may call: the SDK's answer handlers. A message for anything else is dropped, so
    // the host can never press a button or load a scene. Until this is called every
    // message is dropped. Safe from any thread.
    void receiveMessagesAt(std::string objectName, std::vector<std::string> methods);

    // Queues a message from the Android side for the registered method `method` of
    // the scene object named `objectName`, with `text` as its one argument, if that
    // pair is one receiveMessagesAt() named; returns whether it was queued.
    // Safe from any thread; delivered between frames.
    bool sendToScene(std::string objectName, std::string method, std::string text);

private:
    MessageQueue& sceneMessages;
    mutable std::mutex inboxLock;
    std::string inboxObject;
    std::vector<std::string> inboxMethods;
};

// The host activity (the player class's "currentActivity"), or an empty handle.
BridgeRef hostActivity(Bridge& bridge);

}  // namespace engine
