// The bridge's life: one instance across scene loads, the channel and the
// placement set-up on the first frame, the Back key and quitting.

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "SdkWorld.h"
#include "engine/scene/SceneManager.h"

namespace sdktest {
namespace {

// Root folder of the test scenes, built from a compile-time path, so loading "first" and "second"
// does not depend on the working directory.
const std::string kData = std::string(SIDESTUNT_SOURCE_DIR) + "/tests/sdk/data";

// The whole call record of the first frame on the xiaomi channel: the channel question, then seven
// placements. Tests compare it by equality, so a changed argument, an extra call or a different
// order fails. Placement 18, which RequestNativeInterstitialAd3 asks for, is not among them.
const std::vector<std::string> kSetUpCalls = {
    "getChannel()",
    "initWaterFallBannerAd(\"Banner1\", \"18049\", 1200, -1)",
    "initWaterFallPatchAd(\"Patch1\", \"\", 10001, -1)",
    "initWaterFallPatchAd(\"Patch1\", \"\", 10002, -1)",
    "initWaterFallRewardAd(\"RewardVideo1\", \"\", 101, -1)",
    "initWaterFallFloatIconAd(\"Float\", \"\", 1400, -1)",
    "initWaterFallInterstitialAd(\"Insert1\", \"\", 16, -1)",
    "initWaterFallInterstitialAd(\"Insert2\", \"\", 17, -1)",
};

TEST(AdsMgrLifecycle, OnXiaomiTheSevenPlacementsAreSetUpThenIconAndBannerAfterThreeSeconds) {
    SdkWorld sdk;
    LogCapture log;
    AdsMgr& ads = sdk.addBridge("xiaomi");
    sdk.frames(1);
    EXPECT_FALSE(ads.isEditor);
    EXPECT_EQ(ads.channel, "xiaomi");
    EXPECT_EQ(sdk.calls(), kSetUpCalls);
    EXPECT_TRUE(log.has("初始化广告"));

    // The two waits bracket the three-second delay: 2.9 s must add no call, and the further 0.2 s,
    // 3.1 s in all, must add the icon first and then the banner.
    sdk.runFor(2.9);
    EXPECT_EQ(sdk.calls().size(), kSetUpCalls.size());
    sdk.runFor(0.2);
    std::vector<std::string> expected = kSetUpCalls;
    expected.push_back("showWaterFallFloatIconAd(1400)");
    expected.push_back("showWaterFallBannerAd(1200)");
    EXPECT_EQ(sdk.calls(), expected);
    EXPECT_EQ(sdk.bridge.nameOf(ads.ao), std::string(engine::kPlayerClass) + ".currentActivity");
}

TEST(AdsMgrLifecycle, AnyOtherChannelMakesNoSetUpCalls) {
    // The channel is compared exactly, so a capital letter or a trailing space is enough to count
    // as another channel. The bridge still keeps the text as the host gave it.
    for (const std::string channel : {"", "huawei", "Xiaomi", "xiaomi "}) {
        SCOPED_TRACE("channel '" + channel + "'");
        SdkWorld sdk;
        AdsMgr& ads = sdk.addBridge(channel);
        // Four seconds goes past the three-second mark, so this also shows that no icon or banner
        // is asked for later.
        sdk.runFor(4.0);
        EXPECT_EQ(ads.channel, channel);
        EXPECT_EQ(sdk.calls(), std::vector<std::string>{"getChannel()"});
    }
}

TEST(AdsMgrLifecycle, DemoBuildNeverContactsTheSdk) {
    SdkWorld sdk;
    AdsMgr& ads = sdk.addBridge("xiaomi");
    // The mark comes after the bridge is added but before its first frame, which is early enough
    // to suppress even the getChannel() call.
    AdsMgr::markDemoBuild(sdk.world);
    sdk.runFor(4.0);
    EXPECT_TRUE(ads.isDemoAPK);
    EXPECT_TRUE(ads.isEditor);
    EXPECT_FALSE(ads.ao);
    EXPECT_EQ(ads.GetChannel(), "");
    ads.ShowToast("hi");
    ads.ShowBanner(1200);
    ads.ShowPrivacyDialog(0);
    ads.Jump(1);
    EXPECT_EQ(ads.getWaterFallSetting(1, 2), "");
    // The record was never cleared, so this covers the first frame, the delayed icon and banner,
    // and each request above.
    EXPECT_TRUE(sdk.calls().empty());
}

TEST(AdsMgrLifecycle, ASecondBridgeInALaterSceneDestroysItself) {
    SdkWorld sdk;
    engine::SceneManager scenes(sdk.world, kData);
    sdk.world.services().scenes = &scenes;
    sdk.world.addSystem(scenes);
    ASSERT_TRUE(scenes.loadNow("first"));
    sdk.frames(1);
    engine::Ref<AdsMgr> first = AdsMgr::ins(sdk.world);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->object().name(), "SDKManager");
    // The bridge must not belong to the scene that brought it in, or loading the next scene would
    // take it away.
    EXPECT_EQ(first->object().sceneId(), 0);

    ASSERT_TRUE(scenes.loadNow("second"));
    sdk.frames(1);
    // The pointer is read again after the load and checked for null before the lines below go
    // through it.
    AdsMgr* survivor = first.get();
    ASSERT_NE(survivor, nullptr);
    EXPECT_EQ(AdsMgr::ins(sdk.world), survivor);
    EXPECT_EQ(sdk.world.findComponents<AdsMgr>(true).size(), 1u);
    // Proves that the second scene's objects really arrived. Without this, a load that did nothing
    // would also leave exactly one bridge.
    EXPECT_NE(sdk.world.find("Level"), nullptr);
    // The survivor keeps its own settings, not the second scene's demo switch.
    EXPECT_FALSE(survivor->isDemoAPK);
    EXPECT_FALSE(survivor->isQuitByPlatform);

    // Messages still reach the first bridge by its name.
    Counter closed;
    survivor->RequestNativeInterstitialAd2(closed.callback());
    sdk.send("onAdClose", answer("17"));
    EXPECT_EQ(closed.runs, 1);
}

TEST(AdsMgrLifecycle, BackKeyAndQuitGoWhereTheSwitchesSay) {
    // One row per path. updateToQuit decides whether the Back key is heeded at all, and
    // quitByPlatform chooses between the SDK's onQuitGame() and an engine quit. A demo build
    // ignores the key, and without a host activity the engine quits even when quitByPlatform is
    // set.
    struct Case {
        const char* name;
        bool demo;
        bool updateToQuit;
        bool quitByPlatform;
        bool hostActivity;
        std::vector<std::string> calls;
        bool engineQuit;
    };
    const Case cases[] = {
        {"through the SDK", false, true, true, true, {"onQuitGame()"}, false},
        {"straight to the engine", false, true, false, true, {}, true},
        {"back key switched off", false, false, true, true, {}, false},
        {"demo build ignores the key", true, true, true, true, {}, false},
        // No SDK exit flow to go through: the engine quits.
        {"no host activity", false, true, true, false, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SdkWorld sdk;
        // This must precede the first frame, because that is when the bridge fetches the activity
        // from the player class.
        if (!c.hostActivity) sdk.bridge.forgetClass(std::string(engine::kPlayerClass));
        AdsMgr& ads = sdk.addBridge("");
        ads.isDemoAPK = c.demo;
        ads.isUpdateToQuit = c.updateToQuit;
        ads.isQuitByPlatform = c.quitByPlatform;
        sdk.frames(1);
        // Even an empty channel leaves a getChannel() call from the first frame, so the record is
        // emptied to hold only what the key press causes.
        sdk.bridge.clearCalls();
        sdk.pressBack();
        EXPECT_EQ(sdk.calls(), c.calls);
        EXPECT_EQ(sdk.platform.quitRequested(), c.engineQuit);
    }
}

TEST(AdsMgrLifecycle, QuitInADemoBuildEndsTheProgramDirectly) {
    SdkWorld sdk;
    AdsMgr& ads = sdk.addBridge();
    ads.isDemoAPK = true;
    sdk.frames(1);
    // A direct Quit() ends a demo build, although the Back key does nothing there. It bypasses
    // onQuitGame(), so the call record stays empty.
    ads.Quit();
    EXPECT_TRUE(sdk.platform.quitRequested());
    EXPECT_TRUE(sdk.calls().empty());
}

TEST(AdsMgrLifecycle, QuitBeforeTheFirstFrameLogsTheSwitch) {
    SdkWorld sdk;
    AdsMgr& ads = sdk.addBridge();
    LogCapture log;
    ads.Quit();
    EXPECT_TRUE(log.hasAt(spdlog::level::err, "onQuitGame===>>>True"));
}

TEST(AdsMgrLifecycle, ToastGoesToTheSdkOnceLive) {
    SdkWorld sdk;
    AdsMgr& ads = sdk.addBridge();
    LogCapture log;
    // Before the first frame the bridge has no activity to call, but the toast text is still
    // logged.
    ads.ShowToast("before");
    sdk.frames(1);
    sdk.bridge.clearCalls();
    ads.ShowToast("after");
    EXPECT_EQ(sdk.calls(), std::vector<std::string>{"showToast(\"after\")"});
    EXPECT_TRUE(log.has("ShowToastbefore"));
    EXPECT_TRUE(log.has("ShowToastafter"));
}

}  // namespace
}  // namespace sdktest
