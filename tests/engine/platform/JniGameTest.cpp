// The game's SDK calls and sharing over JNI: the same calls reach the Java stand-ins
// as the recording bridge sees, and the SDK's answers, sent from a Java thread, are
// taken on the game's main thread.

#include <gtest/gtest.h>

#include <cctype>
#include <thread>

#include "JniTestVm.h"
#include "engine/platform/Platform.h"
#include "engine/platform/RecordingBridge.h"
#include "sdk/AdsMgr.h"
#include "sdk/SdkTypes.h"
#include "support/HeadlessWorld.h"
#include "ui/ZorShare.h"

namespace jni_testing {
namespace {

constexpr std::string_view kHost = "com.sidestunt.engine.HostActivity";
constexpr AnalyticsDataType kLevelStart{3};

// A headless game on a phone: no desktop services, the app's data folder, the SDK's
// answers taken by AdsMgr's handlers.
class PhoneGame : public testing_support::HeadlessWorld {
public:
    explicit PhoneGame() {
        registerSdkTypes(registry);
        platform.setDataFolder("/data/user/0/com.sidestunt/files");
        world.services().platform = &platform;
    }
    void use(engine::Bridge& bridge) { world.services().bridge = &bridge; }
    AdsMgr& addLiveSdk() {
        AdsMgr& ads = *world.createObject("Bridge")->addComponent<AdsMgr>();
        ads.analyticsDataItems = {{kLevelStart, "level_start"}};
        frames(1);
        return ads;
    }

    engine::Platform platform;
};

// What a player's session asks of the SDK and the share sheet.
void playASession(PhoneGame& game) {
    AdsMgr& ads = game.addLiveSdk();
    ZorShare& share = *game.world.createObject("Share")->addComponent<ZorShare>();
    ads.ShowBanner(1200);
    ads.RequestRewardVideoAd({});
    ads.ReportAnalyticsEvent(kLevelStart, "关卡1");
    ads.ShowPay("金币", "1000 coins", 600, 7);
    ads.RealName();
    ads.ShowToast("hi");
    ads.ShowPrivacyDialog(1);
    ads.Jump(2);
    ads.getWaterFallSetting(1, 2);
    ads.CloseBanner(1200);
    share.ShareText("标题", "Side Stunt", "I got three stars!");
    share.SharingImage();
    game.frames(1);
}

// The recording bridge's calls in the stand-ins' form: objects as "#", and the
// Intent constants with Android's values instead of the recording bridge's names.
std::vector<std::string> asOnAndroid(std::vector<std::string> calls) {
    const std::pair<std::string, std::string> constants[] = {
        {"android.content.Intent.ACTION_SEND", "android.intent.action.SEND"},
        {"android.content.Intent.EXTRA_STREAM", "android.intent.extra.STREAM"},
        {"android.content.Intent.EXTRA_SUBJECT", "android.intent.extra.SUBJECT"},
        {"android.content.Intent.EXTRA_TITLE", "android.intent.extra.TITLE"},
        {"android.content.Intent.EXTRA_TEXT", "android.intent.extra.TEXT"}};
    for (std::string& call : calls) {
        for (size_t at = call.find('#'); at != std::string::npos; at = call.find('#', at + 1)) {
            size_t digits = at + 1;
            while (digits < call.size() && std::isdigit(static_cast<unsigned char>(call[digits])))
                ++digits;
            call.erase(at + 1, digits - at - 1);
        }
        for (const auto& [name, value] : constants) {
            for (size_t at = call.find(name); at != std::string::npos; at = call.find(name))
                call.replace(at, name.size(), value);
        }
    }
    return calls;
}

TEST(JniGame, TheSdkAndSharingMakeTheSameCallsAsOnTheRecordingBridge) {
    PhoneGame recorded;
    engine::RecordingBridge recording(recorded.world.messages());
    recording.setAnswer("getChannel", std::string("xiaomi"));
    recorded.use(recording);
    playASession(recorded);
    const std::vector<std::string> expected = asOnAndroid(recording.describedCalls());

    PhoneGame onJava;
    engine::JniBridge bridge(onJava.world.messages(), testVm());
    resetStandIns(bridge);
    onJava.use(bridge);
    playASession(onJava);
    EXPECT_TRUE(bridge.lastError().empty()) << bridge.lastError();
    // Enough of the session to be worth comparing: the channel, seven placements,
    // the ads, analytics, payment, notices and both shares.
    ASSERT_GT(expected.size(), 30u);
    EXPECT_EQ(takeCallLog(bridge), expected);
}

TEST(JniGame, TheSdkAnswersFromAJavaThreadAndTheGameTakesThemOnItsMainThread) {
    PhoneGame game;
    engine::JniBridge bridge(game.world.messages(), testVm());
    resetStandIns(bridge);
    game.use(bridge);
    AdsMgr& ads = game.addLiveSdk();
    const engine::BridgeRef host = bridge.findClass(kHost);

    int rewards = 0;
    std::thread::id rewardedOn;
    ads.RequestRewardVideoAd([&] {
        ++rewards;
        rewardedOn = std::this_thread::get_id();
    });
    awaitAnswers(bridge);
    EXPECT_EQ(bridge.callText(host, "answerThread"), "sdk-answers");
    // Sent, but queued: nothing runs on the SDK's thread.
    EXPECT_EQ(rewards, 0);
    EXPECT_FALSE(game.world.messages().empty());
    game.frames(1);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(rewardedOn, std::this_thread::get_id());

    int closes = 0;
    ads.RequestNativeInterstitialAd([&] { ++closes; });
    awaitAnswers(bridge);
    game.frames(1);
    EXPECT_EQ(closes, 1);

    // A broken SDK method: the request fails, nothing answers, the game goes on.
    bridge.call(host, "throwOn", {std::string("showWaterFallInterstitialAd")});
    ads.RequestNativeInterstitialAd2([&] { ++closes; });
    EXPECT_NE(bridge.lastError().find("IllegalStateException"), std::string::npos)
        << bridge.lastError();
    bridge.call(host, "throwOn", {std::string()});
    ads.RequestNativeInterstitialAd3([&] { ++closes; });
    awaitAnswers(bridge);
    game.frames(1);
    EXPECT_EQ(closes, 2);

    // A failed payment answers through the same path.
    bridge.call(host, "setFailAds", {1});
    ads.ShowPay("金币", "1000 coins", 600, 7);
    awaitAnswers(bridge);
    game.frames(1);
    // Every answer was one of SDKManager's handlers, so none was refused.
    EXPECT_EQ(bridge.callInt(host, "answersRefused"), 0);
    EXPECT_TRUE(game.world.messages().empty());
}

}  // namespace
}  // namespace jni_testing
