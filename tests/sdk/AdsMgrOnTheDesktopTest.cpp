// The bridge against the desktop's simulated SDK: what a player of the desktop
// build sees when the game asks for ads.

#include <gtest/gtest.h>

#include "SdkWorld.h"
#include "engine/platform/SimulatedHost.h"

namespace sdktest {
namespace {

// A world whose bridge talks to the simulated host instead of the recording one. The base class is
// built first, so world already exists when host is constructed from it. The host is put in place
// before the bridge is added, and the constructor runs the first frame, so each test starts with
// the placements set up.
class DesktopWorld : public SdkPlayer {
public:
    explicit DesktopWorld(engine::SimulatedHost::Options options)
        : host(world, std::move(options)) {
        world.services().bridge = &host;
        world.addSystem(host);
        ads = world.createObject("Bridge")->addComponent<AdsMgr>();
        frames(1);
    }

    engine::SimulatedHost host;
    AdsMgr* ads = nullptr;
};

engine::SimulatedHost::Options xiaomi(bool fail = false) {
    engine::SimulatedHost::Options options;
    options.channel = "xiaomi";
    options.failAds = fail;
    return options;
}

TEST(AdsMgrOnTheDesktop, TheXiaomiChannelShowsTheIconAndBannerAfterThreeSeconds) {
    DesktopWorld desktop(xiaomi());
    EXPECT_EQ(desktop.host.placements().size(), 7u);
    // By now three seconds have passed for the bridge's own delay, but the host has not yet put
    // anything on screen.
    desktop.runFor(3.0);
    EXPECT_TRUE(desktop.host.standingAds().empty());
    desktop.runFor(0.6);  // the SDK shows them after its short delay
    ASSERT_EQ(desktop.host.standingAds().size(), 2u);
    EXPECT_EQ(desktop.host.standingAds()[0].placement, "Float");
    EXPECT_EQ(desktop.host.standingAds()[1].placement, "Banner1");
}

TEST(AdsMgrOnTheDesktop, AWatchedVideoPaysOnceAndReopensTheGate) {
    DesktopWorld desktop(xiaomi());
    int coins = 0;
    desktop.ads->RequestRewardVideoAd([&] { coins += 100; });
    desktop.runFor(1.0);
    const auto onScreen = desktop.host.fullScreenAd();
    ASSERT_TRUE(onScreen);
    EXPECT_EQ(onScreen->placement, "RewardVideo1");
    EXPECT_EQ(coins, 0);
    // Four seconds in all is well short of the ten-second cool-down, so the open gate below can
    // only come from the completed video.
    desktop.runFor(3.0);
    EXPECT_FALSE(desktop.host.fullScreenAd());
    EXPECT_EQ(coins, 100);
    EXPECT_TRUE(desktop.ads->isRequestAble);
}

TEST(AdsMgrOnTheDesktop, AVideoClosedEarlyPaysNothing) {
    DesktopWorld desktop(xiaomi());
    int coins = 0;
    desktop.ads->RequestRewardVideoAd([&] { coins += 100; });
    desktop.runFor(1.0);
    EXPECT_TRUE(desktop.host.closeCurrentAd());
    // Longer than the rest of the video would have taken, so a payment that merely came late would
    // show up here.
    desktop.runFor(5.0);
    EXPECT_EQ(coins, 0);
}

TEST(AdsMgrOnTheDesktop, WithNoAdsTheToastSaysSoAndNothingIsPaid) {
    // The argument makes the simulated ads fail, so the request ends in a failure message and no
    // video.
    DesktopWorld desktop(xiaomi(true));
    int coins = 0;
    desktop.ads->RequestRewardVideoAd([&] { coins += 100; });
    desktop.runFor(0.6);
    EXPECT_FALSE(desktop.host.fullScreenAd());
    desktop.runFor(0.1);  // the toast call arrives with the failure message
    const auto toast = desktop.host.toast();
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->text, "暂无广告资源");
    EXPECT_EQ(coins, 0);
}

TEST(AdsMgrOnTheDesktop, AnInterstitialCallsBackWhenItCloses) {
    DesktopWorld desktop(xiaomi());
    int closed = 0;
    desktop.ads->RequestNativeInterstitialAd2([&] { ++closed; });
    // The ad is still open after two seconds and closed by four. The callback is tied to the
    // closing, not to the request or the showing.
    desktop.runFor(2.0);
    EXPECT_EQ(closed, 0);
    desktop.runFor(2.0);
    EXPECT_EQ(closed, 1);
}

TEST(AdsMgrOnTheDesktop, TheBackKeyAsksThroughTheSdkBeforeTheProgramEnds) {
    DesktopWorld desktop(xiaomi());
    desktop.pressBack();
    EXPECT_EQ(desktop.host.calls().back().method, "onQuitGame");
    EXPECT_TRUE(desktop.host.quitQuestionShown());
    EXPECT_FALSE(desktop.platform.quitRequested());

    // Declining must leave the bridge able to ask again, which the second key press below relies
    // on.
    desktop.host.answerQuitQuestion(false);
    desktop.runFor(1.0);
    EXPECT_FALSE(desktop.platform.quitRequested()) << "no: the game goes on";

    desktop.pressBack();
    // The quit request follows from the answer directly, with no frame run in between.
    desktop.host.answerQuitQuestion(true);
    EXPECT_TRUE(desktop.platform.quitRequested());
}

}  // namespace
}  // namespace sdktest
