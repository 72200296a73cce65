// The bridge over JNI against the Java stand-ins on a desktop JVM: every kind of
// argument and result, failures that leave the game going, and a long run that
// leaves nothing behind in the VM's reference tables.

#include <gtest/gtest.h>

#include "JniTestVm.h"
#include "engine/core/MessageQueue.h"

namespace jni_testing {
namespace {

using engine::BridgeRef;

constexpr std::string_view kHost = "com.sidestunt.engine.HostActivity";
constexpr std::string_view kCallLog = "com.sidestunt.engine.CallLog";

class JniBridgeTest : public ::testing::Test {
protected:
    void SetUp() override { resetStandIns(bridge); }

    engine::MessageQueue messages;
    engine::JniBridge bridge{messages, testVm()};
    BridgeRef activity = engine::hostActivity(bridge);
};

TEST_F(JniBridgeTest, CallsReachJavaObjectsWithEveryKindOfArgumentAndResult) {
    ASSERT_TRUE(bridge.receivesAnswers()) << bridge.lastError();
    ASSERT_TRUE(activity);
    // The same static field read again is the same handle.
    EXPECT_EQ(engine::hostActivity(bridge), activity);

    bridge.call(activity, "showBanner", {1200});
    bridge.call(activity, "initWaterFallBannerAd",
                {std::string("Banner1"), std::string("18049"), 1200, -1});
    bridge.call(activity, "initWaterFallPatchAd",
                {std::vector<std::string>{"Patch1", "Patch2"}, std::string(""), 10001, -1});
    // Texts beyond ASCII and beyond the BMP, quotes and control characters survive.
    const std::string odd = "关卡 \"1\"\n😀";
    bridge.call(activity, "tdEvent", {std::string("evt"), odd});
    EXPECT_EQ(bridge.callText(activity, "getChannel"), "xiaomi");
    EXPECT_EQ(bridge.callText(activity, "getWaterFallSetting", {3, 4}), "3:4");

    const BridgeRef intentClass = bridge.findClass("android.content.Intent");
    EXPECT_EQ(bridge.staticTextField(intentClass, "ACTION_SEND"), "android.intent.action.SEND");
    const BridgeRef intent = bridge.newObject(intentClass);
    ASSERT_TRUE(intent) << bridge.lastError();
    // A result the game ignores (setAction gives the intent back) is let go at once.
    bridge.call(intent, "setAction", {std::string("android.intent.action.SEND")});
    const BridgeRef uri =
        bridge.callObject(bridge.findClass("android.net.Uri"), "parse", {std::string("/p.png")});
    ASSERT_TRUE(uri) << bridge.lastError();
    // putExtra(String, Parcelable): an object argument of a subtype, among overloads.
    bridge.call(intent, "putExtra", {std::string("android.intent.extra.STREAM"), uri});
    bridge.call(intent, "putExtra", {std::string("android.intent.extra.TEXT"), std::string("t")});
    bridge.call(activity, "startActivity", {intent});
    // A static method with an int result.
    EXPECT_EQ(bridge.callInt(bridge.findClass(kCallLog), "count"), 12);
    EXPECT_TRUE(bridge.lastError().empty()) << bridge.lastError();

    const std::vector<std::string> expected = {
        "showBanner(1200)",
        "initWaterFallBannerAd(\"Banner1\", \"18049\", 1200, -1)",
        "initWaterFallPatchAd([\"Patch1\", \"Patch2\"], \"\", 10001, -1)",
        "tdEvent(\"evt\", \"关卡 \\\"1\\\"\\n😀\")",
        "getChannel()",
        "getWaterFallSetting(3, 4)",
        "<init>()",
        "setAction(\"android.intent.action.SEND\")",
        "parse(\"/p.png\")",
        "putExtra(\"android.intent.extra.STREAM\", #)",
        "putExtra(\"android.intent.extra.TEXT\", \"t\")",
        "startActivity(#)",
    };
    EXPECT_EQ(takeCallLog(bridge), expected);
    // The game's own log form of a call reads the same as the stand-ins' record.
    EXPECT_EQ(engine::describe({activity, "tdEvent", {std::string("evt"), odd}}), expected[3]);
}

TEST_F(JniBridgeTest, FailuresAreReportedAndTheGameGoesOn) {
    ASSERT_TRUE(activity);
    const BridgeRef host = bridge.findClass(kHost);
    bridge.call(host, "throwOn", {std::string("showToast")});
    takeCallLog(bridge);

    struct Case {
        const char* what;
        std::function<bool()> failed;  // the call gave the empty result
        const char* reported;          // part of the error
    };
    const std::vector<Case> cases = {
        {"a missing class", [&] { return !bridge.findClass("com.example.Missing"); },
         "com.example.Missing"},
        {"a missing static field", [&] { return !bridge.staticObjectField(host, "noSuchField"); },
         "noSuchField"},
        {"a static text field that holds no text",
         [&] {
             return bridge
                 .staticTextField(bridge.findClass("com.sidestunt.engine.GamePlayer"),
                                  "currentActivity")
                 .empty();
         },
         "no text"},
        {"a missing method", [&] { return bridge.callInt(activity, "noSuchMethod") == 0; },
         "noSuchMethod()"},
        {"arguments of the wrong types",
         [&] {
             bridge.call(activity, "showBanner", {std::string("1200")});
             return true;
         },
         "showBanner(\"1200\")"},
        {"a result of the wrong type", [&] { return bridge.callInt(activity, "getChannel") == 0; },
         "getChannel()"},
        {"a Java exception",
         [&] {
             bridge.call(activity, "showToast", {std::string("hi")});
             return true;
         },
         "IllegalStateException: showToast is broken"},
        {"a released object",
         [&] {
             const BridgeRef intent = bridge.newObject(bridge.findClass("android.content.Intent"));
             bridge.release(intent);
             return !bridge.callObject(intent, "setType", {std::string("x")});
         },
         "no live object"},
    };
    for (const Case& failure : cases) {
        EXPECT_TRUE(failure.failed()) << failure.what;
        EXPECT_NE(bridge.lastError().find(failure.reported), std::string::npos)
            << failure.what << ": " << bridge.lastError();
    }
    // The VM is left with no exception pending: the next calls work.
    bridge.call(activity, "showBanner", {1300});
    EXPECT_EQ(bridge.callText(activity, "getChannel"), "xiaomi");
    const std::vector<std::string> log = takeCallLog(bridge);
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[log.size() - 2], "showBanner(1300)");
}

TEST_F(JniBridgeTest, TenThousandCallsLeaveNoReferencesBehind) {
    ASSERT_TRUE(activity);
    const BridgeRef intentClass = bridge.findClass("android.content.Intent");
    const BridgeRef uriClass = bridge.findClass("android.net.Uri");
    const BridgeRef log = bridge.findClass(kCallLog);
    bridge.callInt(log, "stillReachable");
    const size_t heldBefore = bridge.heldReferences();

    // Eight calls a round, with every kind of argument and result: texts and arrays
    // made for the call, objects made and released, results let go.
    int calls = 0;
    while (calls < 10000) {
        const BridgeRef intent = bridge.newObject(intentClass);
        bridge.call(intent, "setAction", {bridge.staticTextField(intentClass, "ACTION_SEND")});
        const BridgeRef uri = bridge.callObject(uriClass, "parse", {std::string("/shot.png")});
        bridge.call(intent, "putExtra", {std::string("android.intent.extra.STREAM"), uri});
        bridge.call(engine::hostActivity(bridge), "startActivity", {intent});
        bridge.call(activity, "initWaterFallRewardAd",
                    {std::vector<std::string>{"R1", "R2"}, std::string("id"), 101, -1});
        bridge.callText(activity, "getWaterFallSetting", {1, 2});
        bridge.call(log, "clear");
        bridge.release(uri);
        bridge.release(intent);
        calls += 8;
    }
    EXPECT_TRUE(bridge.lastError().empty()) << bridge.lastError();
    // Our table: no handle more than before.
    EXPECT_EQ(bridge.heldReferences(), heldBefore);
    // The VM's: nothing the game handed over or was given is still reachable, so no
    // local or global reference holds any of it.
    EXPECT_GT(bridge.callInt(log, "watchedCount"), 5000);
    EXPECT_EQ(bridge.callInt(log, "stillReachable"), 0);
}

}  // namespace
}  // namespace jni_testing
