// Interstitials, patches, banners, the raw dispatch and the delayed call.

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "SdkWorld.h"

namespace sdktest {
namespace {

TEST(AdsMgrInterstitial, OnlyTheLatestCallbackRunsOnCloseAndTheFailureEntryKeepsIt) {
    SdkWorld sdk;
    AdsMgr& ads = sdk.addLiveBridge();
    Counter a, b;
    // Both requests use placement 17, so the second replaces the first one's callback in the close
    // and failure entries. The SDK is still asked twice.
    ads.RequestNativeInterstitialAd2(a.callback());
    ads.RequestNativeInterstitialAd2(b.callback());
    EXPECT_EQ(sdk.calls(), (std::vector<std::string>{"showWaterFallInterstitialAd(17)",
                                                     "showWaterFallInterstitialAd(17)"}));

    sdk.send("onAdClose", answer("17"));
    EXPECT_EQ(a.runs, 0);
    EXPECT_EQ(b.runs, 1);
    // The close handler empties the entry but leaves its key, hence a count of one with no
    // callback in it. The failure entry is untouched and would still run b if a failure message
    // came.
    ASSERT_EQ(ads.onAdCloseDic.count(17), 1u);
    EXPECT_FALSE(ads.onAdCloseDic[17]);
    ASSERT_EQ(ads.onAdFailedDic.count(17), 1u);
    EXPECT_TRUE(ads.onAdFailedDic[17]);

    // A close callback runs once.
    sdk.send("onAdClose", answer("17"));
    EXPECT_EQ(b.runs, 1);
}

// One request stores the same callback for failure and for close, and neither message clears the
// other's entry. A caller's callback must therefore put up with running twice for a single
// request.
TEST(AdsMgrInterstitial, FailureThenCloseRunsTheCallbackTwice) {
    SdkWorld sdk;
    AdsMgr& ads = sdk.addLiveBridge();
    Counter closed;
    ads.RequestNativeInterstitialAd2(closed.callback());
    sdk.send("onAdFailed", answer("17"));
    EXPECT_EQ(closed.runs, 1);
    sdk.send("onAdClose", answer("17"));
    EXPECT_EQ(closed.runs, 2);
}

TEST(AdsMgrInterstitial, EachRequestUsesItsPlacementAndLogLine) {
    struct Case {
        // A pointer to member, so that one loop body can drive all three request methods.
        void (AdsMgr::*request)(AdCallback);
        int placement;
        const char* logLine;
    };
    const Case cases[] = {
        {&AdsMgr::RequestNativeInterstitialAd, 16, "显示插屏1"},
        {&AdsMgr::RequestNativeInterstitialAd2, 17, "显示插屏2"},
        {&AdsMgr::RequestNativeInterstitialAd3, 18, "显示插屏3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logLine);
        SdkWorld sdk;
        AdsMgr& ads = sdk.addLiveBridge();
        LogCapture log;
        Counter closed;
        (ads.*c.request)(closed.callback());
        EXPECT_TRUE(log.has(c.logLine));
        EXPECT_EQ(sdk.calls(), std::vector<std::string>{"showWaterFallInterstitialAd(" +
                                                        std::to_string(c.placement) + ")"});
        sdk.send("onAdClose", answer(std::to_string(c.placement)));
        EXPECT_EQ(closed.runs, 1);
    }
}

TEST(AdsMgrInterstitial, ACloseCallbackMayRequestTheSamePlacementAgain) {
    SdkWorld sdk;
    AdsMgr& ads = sdk.addLiveBridge();
    Counter next;
    bool firstRan = false;
    // The close handler has to empty its entry before it runs the callback. If it emptied the
    // entry afterwards, it would wipe the one that the inner request has just stored, and next
    // would never run. The callback also has to be taken out of the map first, or the inner
    // request would overwrite a function that is still running.
    ads.RequestNativeInterstitialAd2([&] {
        firstRan = true;
        ads.RequestNativeInterstitialAd2(next.callback());
    });
    sdk.send("onAdClose", answer("17"));
    EXPECT_TRUE(firstRan);
    // The request made from inside the callback keeps its own callback.
    sdk.send("onAdClose", answer("17"));
    EXPECT_EQ(next.runs, 1);
}

TEST(AdsMgrInterstitial, WithoutAHostActivityNothingIsCalledAndTheCallbackWaits) {
    SdkWorld sdk;
    sdk.bridge.forgetClass(std::string(engine::kPlayerClass));
    AdsMgr& ads = sdk.addLiveBridge();
    EXPECT_FALSE(ads.ao);
    EXPECT_EQ(ads.channel, "");
    LogCapture log;
    Counter closed;
    // With the first frame over, a missing activity is not handled like a demo build or a bridge
    // that has not started, where the callback runs at once. The request goes as far as the
    // dispatch, which logs it and has nothing to call, so the callback stays stored.
    ads.RequestNativeInterstitialAd2(closed.callback());
    EXPECT_TRUE(sdk.calls().empty());
    EXPECT_TRUE(log.hasAt(spdlog::level::err,
                          "OnAdRequest------Type: ShowWaterFallInterstitialAd Param: 17"));
    EXPECT_EQ(closed.runs, 0);
}

TEST(AdsMgrPatch, ThePatchCallbackRunsOnCloseOnlyAndClosingLeavesTheMaps) {
    SdkWorld sdk;
    AdsMgr& ads = sdk.addLiveBridge();
    Counter closed;
    // A patch request stores only a close entry, unlike an interstitial, so the failure message
    // below finds nothing to run.
    ads.RequestWaterFallPatchAd(10002, closed.callback());
    sdk.send("onAdFailed", answer("10002"));
    EXPECT_EQ(closed.runs, 0);

    // Closing only tells the SDK. The entry stays filled until the SDK's own close message
    // arrives, and that message runs the callback.
    ads.ClosePatchAd(10002);
    EXPECT_EQ(sdk.calls(), (std::vector<std::string>{"showWaterFallPatchAd(10002)",
                                                     "closeWaterFallPatchAd(10002)"}));
    EXPECT_TRUE(ads.onAdCloseDic[10002]);
    sdk.send("onAdClose", answer("10002"));
    EXPECT_EQ(closed.runs, 1);
}

TEST(AdsMgrPatch, BeforeTheFirstFrameThePatchClosesAtOnce) {
    SdkWorld sdk;
    AdsMgr& ads = sdk.addBridge();
    LogCapture log;
    Counter closed;
    // The callback runs inside the request itself and is never stored, so a caller must be ready
    // for it before the request returns. The log shows the patch opening and closing in one go.
    ads.RequestWaterFallPatchAd(10001, closed.callback());
    EXPECT_EQ(closed.runs, 1);
    EXPECT_EQ(log.texts(), (std::vector<std::string>{"显示贴片10001", "关闭贴片10001"}));
    EXPECT_TRUE(ads.onAdCloseDic.empty());
}

TEST(AdsMgrBanner, ShowAndCloseCallTheSdkAndLogTheirLines) {
    SdkWorld sdk;
    AdsMgr& ads = sdk.addLiveBridge();
    LogCapture log;

    ads.CloseBanner(1200);
    EXPECT_FALSE(ads.isRefreshBanner1);
    // The logged word is the opposite of the flag after the call: closing leaves the flag false
    // and logs True, and showing leaves it true and logs False.
    EXPECT_TRUE(log.has("True刷新banner1200"));
    EXPECT_TRUE(log.has("关闭banner1200"));
    // Set to a value other than zero so that the reset done by ShowBanner can be seen.
    ads.bannerRefreshCurTime1 = 4.0f;
    ads.ShowBanner(1200);
    EXPECT_TRUE(ads.isRefreshBanner1);
    EXPECT_EQ(ads.bannerRefreshCurTime1, 0.0f);
    EXPECT_TRUE(log.has("False刷新banner1200"));
    ads.ShowFloatIcon();
    ads.CloseFloatIcon();
    EXPECT_EQ(sdk.calls(),
              (std::vector<std::string>{
                  "closeWaterFallBannerAd(1200)", "showWaterFallBannerAd(1200)",
                  "showWaterFallFloatIconAd(1400)", "closeWaterFallFloatIconAd(1400)"}));
}

TEST(AdsMgrDispatch, EachAdsTypeCallsItsHostMethodAndSplashTakesNoPlacement) {
    SdkWorld sdk;
    AdsMgr& ads = sdk.addLiveBridge();
    // Tries 23 values, from -1 to 21, but only 20 calls are expected, so three of them must reach
    // no host method. The order of the list ties each value to its call.
    for (int value = -1; value <= 21; ++value) ads.RequestAds(static_cast<AdsType>(value), 5);
    const std::vector<std::string> expected = {"showBanner(5)",
                                               "closeBanner(5)",
                                               "showNativeBanner(5)",
                                               "closeNativeBanner(5)",
                                               "showInterstitialAd(5)",
                                               "showRewardVideo(5)",
                                               "showFullVideo(5)",
                                               "showNativeInterstitialAd(5)",
                                               "showSplashAd()",
                                               "showMultipleNativeInterstitialAd(5)",
                                               "showNativePatch(5)",
                                               "closeNativePatch(5)",
                                               "showWaterFallBannerAd(5)",
                                               "closeWaterFallBannerAd(5)",
                                               "showWaterFallInterstitialAd(5)",
                                               "showWaterFallRewardAd(5)",
                                               "showWaterFallPatchAd(5)",
                                               "closeWaterFallPatchAd(5)",
                                               "showWaterFallFloatIconAd(5)",
                                               "closeWaterFallFloatIconAd(5)"};
    EXPECT_EQ(sdk.calls(), expected);
}

TEST(AdsMgrDispatch, RequestsAreLoggedWithTheMemberName) {
    SdkWorld sdk;
    AdsMgr& ads = sdk.addLiveBridge();
    LogCapture log;
    ads.RequestAds(AdsType::ShowSplashAd, 3);
    // A value without a member name is logged as its number, so the request still leaves a trace.
    ads.RequestAds(static_cast<AdsType>(42), 3);
    EXPECT_EQ(log.texts(), (std::vector<std::string>{"OnAdRequest------Type: ShowSplashAd Param: 3",
                                                     "OnAdRequest------Type: 42 Param: 3"}));
}

TEST(AdsMgrDelayedCall, CorActionRunsAfterTheGivenScaledTime) {
    SdkWorld sdk;
    AdsMgr& ads = sdk.addLiveBridge();
    Counter action;
    ads.CorAction(action.callback(), 1.0f);
    // An empty action falls due halfway through the wait and must be skipped, since calling an
    // empty std::function throws.
    ads.CorAction({}, 0.5f);
    sdk.runFor(0.9);
    EXPECT_EQ(action.runs, 0);
    sdk.runFor(0.2);
    EXPECT_EQ(action.runs, 1);
    // A further two seconds shows that the call is made once and does not repeat.
    sdk.runFor(2.0);
    EXPECT_EQ(action.runs, 1);
}

}  // namespace
}  // namespace sdktest
