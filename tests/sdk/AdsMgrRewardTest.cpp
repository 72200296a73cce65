// The rewarded video: its request gate, the cool-down and the completion message.

#include <gtest/gtest.h>

#include "SdkWorld.h"

namespace sdktest {
namespace {

const std::string kShowReward = "showWaterFallRewardAd(101)";

// Counts exact matches, which lets the tests ignore whatever else is in the record.
size_t countOf(const std::vector<std::string>& calls, const std::string& call) {
    return static_cast<size_t>(std::count(calls.begin(), calls.end(), call));
}

// The gate's timeline: the request at 0 s shuts it, the one at 3 s is ignored, it is still shut at
// 9.9 s, and it is open at 10.1 s. The third request then goes to the SDK and replaces the stored
// completion callback.
TEST(AdsMgrReward, SecondRequestWithinCoolDownIsIgnoredAndThirdAfterItIsAccepted) {
    SdkWorld sdk;
    AdsMgr& ads = sdk.addLiveBridge();
    Counter first, second, third;

    ads.RequestRewardVideoAd(first.callback());
    EXPECT_FALSE(ads.isRequestAble);
    EXPECT_TRUE(ads.isRunning);
    sdk.runFor(3.0);
    ads.RequestRewardVideoAd(second.callback());
    EXPECT_EQ(countOf(sdk.calls(), kShowReward), 1u);

    // 10 s after the first request the cool-down opens the gate again.
    sdk.runFor(6.9);
    EXPECT_FALSE(ads.isRequestAble);
    sdk.runFor(0.2);
    EXPECT_TRUE(ads.isRequestAble);
    EXPECT_FALSE(ads.isRunning);
    ads.RequestRewardVideoAd(third.callback());
    EXPECT_EQ(countOf(sdk.calls(), kShowReward), 2u);

    sdk.send("onAdComplete", answer("101"));
    EXPECT_EQ(first.runs, 0);
    EXPECT_EQ(second.runs, 0);
    EXPECT_EQ(third.runs, 1);
}

TEST(AdsMgrReward, CoolDownStandsStillWhileTheGameIsPaused) {
    SdkWorld sdk;
    AdsMgr& ads = sdk.addLiveBridge();
    ads.RequestRewardVideoAd({});
    // The cool-down counts scaled time. Twenty seconds at scale zero add nothing to it, where real
    // time would have opened the gate halfway through. After resuming, the full ten seconds are
    // still to run.
    sdk.world.setTimeScale(0.0f);
    sdk.runFor(20.0);
    EXPECT_FALSE(ads.isRequestAble);
    sdk.world.setTimeScale(1.0f);
    sdk.runFor(10.1);
    EXPECT_TRUE(ads.isRequestAble);
}

TEST(AdsMgrReward, CompletionRunsTheCallbackReopensTheGateAndRunsAgainOnARepeat) {
    SdkWorld sdk;
    AdsMgr& ads = sdk.addLiveBridge();
    Counter reward;
    ads.RequestRewardVideoAd(reward.callback());
    EXPECT_EQ(reward.runs, 0);  // the video has not been watched yet

    sdk.send("onAdComplete", answer("101"));
    EXPECT_EQ(reward.runs, 1);
    EXPECT_TRUE(ads.isRequestAble);

    // Completion keeps its entry, unlike close, so a repeated message grants the reward again.
    sdk.send("onAdComplete", answer("101"));
    EXPECT_EQ(reward.runs, 2);

    // The gate is open before the cool-down ends: a new request goes to the SDK.
    ads.RequestRewardVideoAd({});
    EXPECT_EQ(countOf(sdk.calls(), kShowReward), 2u);
}

TEST(AdsMgrReward, FailureShowsTheToastAndNeitherItNorAPlainCloseGrantsAnything) {
    SdkWorld sdk;
    AdsMgr& ads = sdk.addLiveBridge();
    Counter reward;
    ads.RequestRewardVideoAd(reward.callback());
    sdk.bridge.clearCalls();

    // The reward placement has no failure entry. The handler answers with a toast instead, and the
    // gate stays shut until a completion or the end of the cool-down.
    sdk.send("onAdFailed", answer("101"));
    EXPECT_EQ(sdk.calls(), std::vector<std::string>{"showToast(\"暂无广告资源\")"});
    EXPECT_EQ(reward.runs, 0);
    EXPECT_EQ(ads.onAdFailedDic.count(101), 0u);

    sdk.send("onAdClose", answer("101"));
    EXPECT_EQ(reward.runs, 0);
    EXPECT_FALSE(ads.isRequestAble) << "the cool-down still holds the gate";
}

TEST(AdsMgrReward, DemoBuildRewardsAtOnceAndLeavesTheGateAlone) {
    SdkWorld sdk;
    AdsMgr& ads = sdk.addBridge();
    // Set before the first frame, so the bridge starts as a demo build and never contacts the
    // host.
    ads.isDemoAPK = true;
    sdk.frames(1);
    Counter reward, closed;

    ads.RequestRewardVideoAd(reward.callback());
    // Accepted straight after the first request because a demo build never shuts the gate, so both
    // rewards are granted.
    ads.RequestRewardVideoAd(reward.callback());
    ads.RequestNativeInterstitialAd2(closed.callback());
    EXPECT_EQ(reward.runs, 2);
    EXPECT_EQ(closed.runs, 1);
    EXPECT_TRUE(ads.isRequestAble);
    EXPECT_FALSE(ads.isRunning);
    EXPECT_TRUE(sdk.calls().empty());
}

TEST(AdsMgrReward, BeforeTheFirstFrameTheRewardIsGrantedAtOnceWithoutTheSdk) {
    SdkWorld sdk;
    AdsMgr& ads = sdk.addBridge();
    Counter reward;
    // The bridge has not started, so the reward callback runs inside the request, as it does in a
    // demo build.
    ads.RequestRewardVideoAd(reward.callback());
    EXPECT_EQ(reward.runs, 1);
    EXPECT_TRUE(ads.isRequestAble);  // reopened by the combined callback
    EXPECT_TRUE(sdk.calls().empty());
}

}  // namespace
}  // namespace sdktest
