// The desktop's simulated SDK: its answers, their timing on real time, and what
// it has on screen.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/RegistryBuilder.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SimulatedHost.h"

namespace {

// Runs the simulated SDK inside a real World and checks what it answers, when, and what it shows
// meanwhile. A request goes through HostWorld to the host, whose answer comes back as a message to
// the SDKManager object, where AnswerLog parses and keeps it. Tests move time on with runFor in
// steps of this length, then compare the log and the host's state. The inbox has to be named and
// the host added to the world before answers can arrive.
constexpr float kFrame = 1.0f / 30.0f;

// One answer as it arrived: the handler's name, its JSON text parsed, and the frame on which the
// handler ran.
struct Answer {
    std::string method;
    nlohmann::json record;
    uint64_t frame;
};

// Stands in for the game's bridge object: keeps every answer it is sent.
class AnswerLog : public engine::Behaviour {
public:
    std::vector<Answer> answers;
    // Gives the names alone in order of arrival, so a test can compare a whole sequence at once.
    std::vector<std::string> methods() const {
        std::vector<std::string> out;
        for (const Answer& a : answers) out.push_back(a.method);
        return out;
    }
    // Messages find these handlers by their registered names; each passes its own name on because
    // keep can't tell who called it.
    void onAdShow(const std::string& text) { keep("onAdShow", text); }
    void onAdClose(const std::string& text) { keep("onAdClose", text); }
    void onAdComplete(const std::string& text) { keep("onAdComplete", text); }
    void onAdFailed(const std::string& text) { keep("onAdFailed", text); }
    void paySuccess(const std::string& text) { keep("paySuccess", text); }
    void payFailed(const std::string& text) { keep("payFailed", text); }

private:
    void keep(const char* method, const std::string& text) {
        // Text that is not valid JSON makes parse throw, so a malformed answer can't slip into the
        // log.
        answers.push_back({method, nlohmann::json::parse(text), world().time().frameCount});
    }
};

// A base class of HostWorld, because bases are built before members: the registry is filled by the
// time the world is constructed with it.
struct Registered {
    engine::TypeRegistry registry;
    Registered() {
        // These names must agree with the list given to receiveMessagesAt, or an accepted message
        // would find no handler.
        engine::registerType<AnswerLog>(registry, "AnswerLog")
            .method("onAdShow", &AnswerLog::onAdShow)
            .method("onAdClose", &AnswerLog::onAdClose)
            .method("onAdComplete", &AnswerLog::onAdComplete)
            .method("onAdFailed", &AnswerLog::onAdFailed)
            .method("paySuccess", &AnswerLog::paySuccess)
            .method("payFailed", &AnswerLog::payFailed);
    }
};

class HostWorld : private Registered {
public:
    explicit HostWorld(engine::SimulatedHost::Options options = {})
        : world(registry), host(world, std::move(options)) {
        // The host has two roles: the bridge that calls go to, and a system that the world runs
        // with its frames.
        world.services().bridge = &host;
        world.services().platform = &platform;
        world.addSystem(host);
        // The object name must be that of the object created just below, which carries the log.
        host.receiveMessagesAt("SDKManager", {"onAdShow", "onAdClose", "onAdComplete", "onAdFailed",
                                              "paySuccess", "payFailed"});
        log = world.createObject("SDKManager")->addComponent<AnswerLog>();
        activity = engine::hostActivity(host);
        world.runFrame(kFrame);
    }
    // Drops the call's direct result; what the SDK has to say arrives later in the log.
    void request(const std::string& method, std::vector<engine::BridgeArg> args = {}) {
        host.call(activity, method, std::move(args));
    }
    void runFor(double seconds) {
        // Unscaled time keeps this loop ending even at time scale 0. The small allowance stops
        // rounding from adding a frame: 0.4 s is 12 frames of 1/30 s, not 13.
        const double end = world.time().unscaledTime + seconds - 1e-6;
        while (world.time().unscaledTime < end) world.runFrame(kFrame);
    }

    // Declared before host, which is built on it; members are destroyed in reverse order, so the
    // host goes first.
    engine::World world;
    engine::SimulatedHost host;
    engine::Platform platform;
    AnswerLog* log = nullptr;
    engine::BridgeRef activity;
};

engine::SimulatedHost::Options failing() {
    engine::SimulatedHost::Options options;
    options.failAds = true;
    return options;
}

TEST(SimulatedHost, ReachesTheHostActivityAndAnswersTheChannel) {
    engine::SimulatedHost::Options options;
    options.channel = "xiaomi";
    HostWorld named(options);
    EXPECT_TRUE(named.activity);
    // The channel is returned by the call itself, with no message and no frame in between.
    EXPECT_EQ(named.host.callText(named.activity, "getChannel"), "xiaomi");

    HostWorld plain;
    EXPECT_EQ(plain.host.callText(plain.activity, "getChannel"), "");
    EXPECT_FALSE(plain.host.findClass("com.example.Other"));
    const engine::BridgeRef player = plain.host.findClass(engine::kPlayerClass);
    EXPECT_FALSE(plain.host.staticObjectField(player, "otherField"));
}

TEST(SimulatedHost, AnInterstitialShowsAfterAShortDelayAndClosesByItself) {
    HostWorld sdk;
    sdk.request("showWaterFallInterstitialAd", {17});
    // Nothing at 0.4 s and an ad at 0.6 s put the delay between the two.
    sdk.runFor(0.4);
    EXPECT_TRUE(sdk.log->answers.empty());
    EXPECT_FALSE(sdk.host.fullScreenAd());
    sdk.runFor(0.2);
    ASSERT_EQ(sdk.log->methods(), std::vector<std::string>{"onAdShow"});
    // The whole record is compared, so an extra field would fail too. The int 17 comes back as the
    // text "17".
    EXPECT_EQ(sdk.log->answers[0].record,
              nlohmann::json({{"type", "interstitial"}, {"param", "17"}, {"msg", "shown"}}));
    const auto onScreen = sdk.host.fullScreenAd();
    ASSERT_TRUE(onScreen);
    EXPECT_EQ(onScreen->kind, "interstitial");
    // No set-up call named this placement, so its number stands in for a name.
    EXPECT_EQ(onScreen->placement, "placement 17");
    // Shown at about 0.5 s and looked at after 0.6 s, the ad has used 0.1 of its 3 seconds. The
    // tolerance of 0.05 covers one frame of 0.033 s.
    EXPECT_NEAR(onScreen->remainingSeconds, 3.0f - 0.1f, 0.05f);

    sdk.runFor(3.0);
    EXPECT_EQ(sdk.log->methods(), (std::vector<std::string>{"onAdShow", "onAdClose"}));
    EXPECT_EQ(sdk.log->answers[1].record["param"], "17");
    EXPECT_FALSE(sdk.host.fullScreenAd());
}

TEST(SimulatedHost, AWatchedVideoCompletesBeforeItCloses) {
    HostWorld sdk;
    sdk.request("showWaterFallRewardAd", {101});
    sdk.runFor(4.0);
    EXPECT_EQ(sdk.log->methods(),
              (std::vector<std::string>{"onAdShow", "onAdComplete", "onAdClose"}));
}

TEST(SimulatedHost, AClickClosesTheAdEarlyAndAVideoClosedEarlyIsNotCompleted) {
    HostWorld sdk;
    EXPECT_FALSE(sdk.host.closeCurrentAd());
    sdk.request("showWaterFallRewardAd", {101});
    // Long enough for the video to be on screen, too short for it to finish.
    sdk.runFor(1.0);
    EXPECT_TRUE(sdk.host.closeCurrentAd());
    // The ad leaves the screen within the call, while its onAdClose is looked for only after more
    // frames.
    EXPECT_FALSE(sdk.host.fullScreenAd());
    // Runs past the video's natural end, so an onAdComplete left on a timer would show up.
    sdk.runFor(5.0);
    EXPECT_EQ(sdk.log->methods(), (std::vector<std::string>{"onAdShow", "onAdClose"}));
}

TEST(SimulatedHost, WhenToldToFailEveryAdRequestAnswersFailed) {
    struct Case {
        const char* method;
        int param;
        const char* kind;
    };
    const Case cases[] = {{"showWaterFallInterstitialAd", 16, "interstitial"},
                          {"showWaterFallRewardAd", 101, "rewarded video"},
                          {"showWaterFallBannerAd", 1200, "banner"},
                          {"showWaterFallPatchAd", 10001, "patch"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        // A new world for each case keeps earlier answers out of the log.
        HostWorld sdk(failing());
        sdk.request(c.method, {c.param});
        // Waits well beyond the usual show and close, to prove that the failure is the only
        // answer.
        sdk.runFor(5.0);
        ASSERT_EQ(sdk.log->methods(), std::vector<std::string>{"onAdFailed"});
        EXPECT_EQ(sdk.log->answers[0].record["param"], std::to_string(c.param));
        EXPECT_EQ(sdk.log->answers[0].record["type"], c.kind);
        EXPECT_FALSE(sdk.host.fullScreenAd());
        EXPECT_TRUE(sdk.host.standingAds().empty());
    }
}

TEST(SimulatedHost, OneFullScreenAdAtATime) {
    HostWorld sdk;
    sdk.request("showWaterFallInterstitialAd", {16});
    // The first ad is still on its way, not yet on screen, but already holds the place. The second
    // request is refused, and its failure arrives before the first ad's onAdShow.
    sdk.request("showWaterFallInterstitialAd", {17});
    sdk.runFor(0.6);
    EXPECT_EQ(sdk.log->methods(), (std::vector<std::string>{"onAdFailed", "onAdShow"}));
    EXPECT_EQ(sdk.log->answers[0].record["param"], "17");
    EXPECT_EQ(sdk.host.fullScreenAd()->param, 16);
}

TEST(SimulatedHost, BannersAndPatchesStayUntilClosedAndAreNamedByTheirSetUp) {
    HostWorld sdk;
    // The first argument names the placement and the third, 1200, is the number that later show
    // and close calls use.
    sdk.request("initWaterFallBannerAd", {std::string("Banner1"), std::string("18049"), 1200, -1});
    sdk.request("initWaterFallPatchAd",
                {std::vector<std::string>{"Patch1", "Patch2"}, std::string(""), 10001, -1});
    ASSERT_EQ(sdk.host.placements().size(), 2u);
    EXPECT_EQ(sdk.host.placements()[1].units, (std::vector<std::string>{"Patch1", "Patch2"}));

    sdk.request("showWaterFallBannerAd", {1200});
    sdk.request("showWaterFallPatchAd", {10001});
    sdk.request("showWaterFallPatchAd", {10001});  // already coming: no second one
    // Far longer than an interstitial lasts, so an ad that closed by itself would be gone.
    sdk.runFor(10.0);
    ASSERT_EQ(sdk.host.standingAds().size(), 2u);
    EXPECT_EQ(sdk.host.standingAds()[0].placement, "Banner1");
    // A patch set up with several units goes by the first one's name.
    EXPECT_EQ(sdk.host.standingAds()[1].placement, "Patch1");
    EXPECT_EQ(sdk.log->methods(), (std::vector<std::string>{"onAdShow", "onAdShow"}));

    sdk.request("closeWaterFallPatchAd", {10001});
    sdk.request("closeWaterFallPatchAd", {10002});  // never shown: no answer
    // Three frames are enough: a close is answered without the delay that a show has.
    sdk.runFor(0.1);
    EXPECT_EQ(sdk.log->methods(), (std::vector<std::string>{"onAdShow", "onAdShow", "onAdClose"}));
    ASSERT_EQ(sdk.host.standingAds().size(), 1u);
    EXPECT_EQ(sdk.host.standingAds()[0].kind, "banner");
}

TEST(SimulatedHost, ToastsShowBriefly) {
    HostWorld sdk;
    sdk.request("showToast", {std::string("暂无广告资源")});
    // The toast is up as soon as the call returns, before any frame runs.
    ASSERT_TRUE(sdk.host.toast());
    EXPECT_EQ(sdk.host.toast()->text, "暂无广告资源");
    sdk.runFor(2.1);
    EXPECT_FALSE(sdk.host.toast());
}

TEST(SimulatedHost, TheExitFlowAsksAndOnlyYesEndsTheProgram) {
    HostWorld sdk;
    sdk.request("onQuitGame");
    EXPECT_TRUE(sdk.host.quitQuestionShown());
    EXPECT_FALSE(sdk.platform.quitRequested()) << "nothing ends before the player answers";
    sdk.runFor(5.0);
    EXPECT_TRUE(sdk.host.quitQuestionShown()) << "the question waits for an answer";

    sdk.host.answerQuitQuestion(false);
    EXPECT_FALSE(sdk.host.quitQuestionShown());
    EXPECT_FALSE(sdk.platform.quitRequested());
    sdk.host.answerQuitQuestion(true);  // no question up: an answer means nothing
    EXPECT_FALSE(sdk.platform.quitRequested());

    // The question has to be asked again, because the earlier "no" used it up.
    sdk.request("onQuitGame");
    sdk.host.answerQuitQuestion(true);
    EXPECT_FALSE(sdk.host.quitQuestionShown());
    // A yes reaches the platform through the world's services; the host only requests the end.
    EXPECT_TRUE(sdk.platform.quitRequested());
}

TEST(SimulatedHost, AnswersRunOnRealTimeWhileTheGameIsPaused) {
    HostWorld sdk;
    // Scaled time now stands still, so an SDK timer that used it would never answer.
    sdk.world.setTimeScale(0.0f);
    sdk.request("showWaterFallInterstitialAd", {17});
    sdk.runFor(4.0);
    EXPECT_EQ(sdk.log->methods(), (std::vector<std::string>{"onAdShow", "onAdClose"}));
}

TEST(SimulatedHost, AnswersComeOnTheSameFramesEveryRun) {
    // Builds a new world each time, so both runs start from the same state.
    const auto run = [] {
        HostWorld sdk;
        sdk.request("showWaterFallRewardAd", {101});
        sdk.request("showWaterFallBannerAd", {1200});
        sdk.runFor(5.0);
        std::vector<uint64_t> frames;
        for (const Answer& a : sdk.log->answers) frames.push_back(a.frame);
        return frames;
    };
    const std::vector<uint64_t> first = run();
    // Three answers from the video (show, complete, close) and one from the banner, which stays
    // up.
    EXPECT_EQ(first.size(), 4u);
    EXPECT_EQ(first, run());
}

TEST(SimulatedHost, PaymentsAnswerWithTheirParam) {
    HostWorld paid;
    // The answer carries the last argument, 7, and not the amount of 600.
    paid.request("pay", {std::string("Coins"), std::string(""), 600, 7});
    // The option that fails ads refuses payments as well.
    HostWorld refused(failing());
    refused.request("pay", {std::string("Coins"), std::string(""), 600, 8});
    paid.runFor(1.0);
    refused.runFor(1.0);
    ASSERT_EQ(paid.log->methods(), std::vector<std::string>{"paySuccess"});
    EXPECT_EQ(paid.log->answers[0].record["param"], "7");
    ASSERT_EQ(refused.log->methods(), std::vector<std::string>{"payFailed"});
    EXPECT_EQ(refused.log->answers[0].record["param"], "8");
}

TEST(SimulatedHost, CallsThatMatchNoMethodAreKeptButDoNothing) {
    HostWorld sdk;
    // The text "17" is not converted to the int that this method takes, so nothing is shown.
    sdk.request("showWaterFallInterstitialAd", {std::string("17")});
    sdk.request("showSplashAd", {5});
    sdk.request("noSuchMethod");
    // Handle 99 is not the activity, so even a known method with fitting arguments does nothing.
    sdk.host.call(engine::BridgeRef{99}, "showToast", {std::string("x")});
    // Here the arguments fit but a text result is asked for, so the call gives the empty text.
    EXPECT_EQ(sdk.host.callText(sdk.activity, "showToast", {std::string("x")}), "");
    sdk.runFor(5.0);
    EXPECT_TRUE(sdk.log->answers.empty());
    // All five are kept, whatever was wrong with them: argument type, method name, target or
    // result type.
    EXPECT_EQ(sdk.host.calls().size(), 5u);
}

}  // namespace
