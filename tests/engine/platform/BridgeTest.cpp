// The bridge interface's shorthands and the recording bridge that tests use.

#include <gtest/gtest.h>

#include "engine/core/MessageQueue.h"
#include "engine/platform/RecordingBridge.h"

namespace {

// Checks how bridge calls read as text, how handles are given out and dropped, how prepared
// answers come back, and which host messages get through. Calls travel outwards and are kept by
// the recording bridge. Messages travel inwards through sendToScene and wait in the MessageQueue
// until takeAll. The queue is declared before the bridge built on it, so it is destroyed after it.
TEST(Bridge, CallsReadAsTextWithEveryArgumentKind) {
    const engine::BridgeCall call{engine::BridgeRef{2},
                                  "init",
                                  {std::string("a\"b\n"), 5, std::vector<std::string>{"x", "y"},
                                   engine::BridgeRef{3}, std::string("暂无")},
                                  engine::BridgeReturn::Nothing};
    // Quotes and line ends are escaped, a list goes in brackets and a handle shows as # with its
    // number, while Chinese text stays as it is. The target, handle 2, is not part of the text.
    EXPECT_EQ(engine::describe(call), R"(init("a\"b\n", 5, ["x", "y"], #3, "暂无"))");
    EXPECT_EQ(engine::describe({engine::BridgeRef{2}, "showSplashAd", {}, {}}), "showSplashAd()");
}

TEST(RecordingBridge, HandsOutStableHandlesAndForgetsClassesOnRequest) {
    engine::MessageQueue queue;
    engine::RecordingBridge bridge(queue);
    const engine::BridgeRef player = bridge.findClass(engine::kPlayerClass);
    EXPECT_EQ(bridge.findClass(engine::kPlayerClass), player);
    const engine::BridgeRef activity = engine::hostActivity(bridge);
    EXPECT_TRUE(activity);
    EXPECT_NE(activity, player);
    EXPECT_EQ(engine::hostActivity(bridge), activity);
    // A field's handle is named after its class and field, joined by a dot.
    EXPECT_EQ(bridge.nameOf(activity), std::string(engine::kPlayerClass) + ".currentActivity");
    // An empty class handle gives an empty result instead of a new handle.
    EXPECT_FALSE(bridge.staticObjectField(engine::BridgeRef{}, "currentActivity"));

    // The activity had a handle already, yet it can't be reached once its class is forgotten,
    // because hostActivity looks the class up anew.
    bridge.forgetClass(std::string(engine::kPlayerClass));
    EXPECT_FALSE(engine::hostActivity(bridge));
}

TEST(RecordingBridge, AnswersByMethodAndResultTypeAndKeepsEveryCall) {
    engine::MessageQueue queue;
    engine::RecordingBridge bridge(queue);
    const engine::BridgeRef activity = engine::hostActivity(bridge);
    bridge.setAnswer("getChannel", std::string("xiaomi"));
    bridge.setAnswer("count", 3);
    EXPECT_EQ(bridge.callText(activity, "getChannel"), "xiaomi");
    EXPECT_EQ(bridge.callInt(activity, "getChannel"), 0);  // not an int method
    // Answers are set by method name alone, so the argument 1 plays no part in finding the 3.
    EXPECT_EQ(bridge.callInt(activity, "count", {1}), 3);
    EXPECT_EQ(bridge.callText(activity, "unknown"), "");
    bridge.call(activity, "showBanner", {1200});
    // Calls with no fitting answer are kept too, in call order. Looking up the activity and
    // setting answers add no entries.
    EXPECT_EQ(bridge.describedCalls(),
              (std::vector<std::string>{"getChannel()", "getChannel()", "count(1)", "unknown()",
                                        "showBanner(1200)"}));
    EXPECT_EQ(bridge.calls()[4].target, activity);
}

TEST(RecordingBridge, MessagesFromTheAndroidSideAreQueuedForTheScene) {
    engine::MessageQueue queue;
    engine::RecordingBridge bridge(queue);
    bridge.receiveMessagesAt("SDKManager", {"onAdClose"});
    // True means the message was accepted for the queue; no scene runs here to handle it.
    EXPECT_TRUE(bridge.sendToScene("SDKManager", "onAdClose", "{}"));
    std::vector<engine::NamedMessage> taken;
    queue.takeAll(taken);
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].objectName, "SDKManager");
    EXPECT_EQ(taken[0].method, "onAdClose");
    EXPECT_EQ(taken[0].text, "{}");
}

TEST(Bridge, HostMessagesReachOnlyTheNamedObjectsNamedMethods) {
    struct Case {
        const char* object;
        const char* method;
        bool delivered;
    };
    // Names must match exactly, including case, and a path below the object does not count as the
    // object. Real methods of other objects stay out of the host's reach.
    const Case cases[] = {
        {"SDKManager", "onAdClose", true},
        {"SDKManager", "onAdShow", true},
        {"SDKManager", "Clear", false},
        {"SDKManager", "onadclose", false},
        {"InGameUI", "NextLevel", false},
        {"InGameUI", "BackToMenu", false},
        {"PlayButton", "Click", false},
        {"sdkmanager", "onAdClose", false},
        {"", "onAdClose", false},
        {"SDKManager", "", false},
        {"SDKManager/Child", "onAdClose", false},
    };
    engine::MessageQueue queue;
    engine::RecordingBridge bridge(queue);
    EXPECT_FALSE(bridge.sendToScene("SDKManager", "onAdClose", "{}"))
        << "nothing is delivered before the inbox is named";
    bridge.receiveMessagesAt("SDKManager", {"onAdClose", "onAdShow"});
    for (const Case& each : cases) {
        EXPECT_EQ(bridge.sendToScene(each.object, each.method, "{}"), each.delivered)
            << each.object << "." << each.method;
        // Draining into a new vector each round keeps one row's message out of the next row's
        // count.
        std::vector<engine::NamedMessage> taken;
        queue.takeAll(taken);
        // The queue is checked as well as the return value, so a message reported as refused but
        // queued anyway would fail.
        EXPECT_EQ(taken.size(), each.delivered ? 1u : 0u) << each.object << "." << each.method;
    }
}

}  // namespace
