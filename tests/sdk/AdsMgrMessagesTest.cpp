// The SDK's messages as outside input: bad text is logged escaped and dropped,
// and nothing runs or changes.

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "SdkWorld.h"

namespace sdktest {
namespace {

struct Malformed {
    const char* name;
    std::string text;
};

std::vector<Malformed> malformedMessages() {
    return {
        {"empty text", ""},
        {"not JSON", "showed 17"},
        {"JSON but not an object", "[\"17\"]"},
        {"a bare number", "17"},
        {"missing param", R"({"type":"ad","msg":"m"})"},
        {"missing type", R"({"param":"17","msg":"m"})"},
        {"param not decimal", R"({"type":"ad","param":"abc","msg":"m"})"},
        {"param with a space", R"({"type":"ad","param":" 17","msg":"m"})"},
        {"param with a plus", R"({"type":"ad","param":"+17","msg":"m"})"},
        {"param as a JSON number", R"({"type":"ad","param":17,"msg":"m"})"},
        {"param too large for an int", R"({"type":"ad","param":"99999999999","msg":"m"})"},
        {"param empty", R"({"type":"ad","param":"","msg":"m"})"},
        {"truncated", R"({"type":"ad","param":"17")"},
        {"bytes that are not UTF-8", "{\"type\":\"\xff\",\"param\":\"17\",\"msg\":\"m\"}"},
        {"deeply nested", std::string(100000, '[') + std::string(100000, ']')},
        {"too long", R"({"type":"ad","param":"17","msg":")" + std::string(70000, 'x') + "\"}"},
    };
}

TEST(AdsMgrMessages, MalformedMessagesChangeNothing) {
    const char* handlers[] = {"onAdClose", "onAdShow", "onAdFailed", "onAdComplete"};
    for (const Malformed& message : malformedMessages()) {
        for (const char* handler : handlers) {
            SCOPED_TRACE(std::string(message.name) + " to " + handler);
            SdkWorld sdk;
            AdsMgr& ads = sdk.addLiveBridge();
            Counter interstitial, reward, shown;
            ads.RequestNativeInterstitialAd2(interstitial.callback());
            ads.RequestRewardVideoAd(reward.callback());
            ads.onAdShowDic[17] = shown.callback();
            sdk.bridge.clearCalls();
            LogCapture log;

            sdk.send(handler, message.text);

            EXPECT_EQ(interstitial.runs + reward.runs + shown.runs, 0);
            EXPECT_TRUE(sdk.calls().empty());  // no toast either
            EXPECT_TRUE(ads.onAdCloseDic[17]);
            EXPECT_TRUE(ads.onAdFailedDic[17]);
            EXPECT_TRUE(ads.onAdCompleteDic[101]);
            EXPECT_FALSE(ads.isRequestAble);
            EXPECT_TRUE(log.contains("message dropped"));
        }
    }
}

TEST(AdsMgrMessages, LogLinesShowTheRawTextEscapedAndUninterpreted) {
    SdkWorld sdk;
    sdk.addLiveBridge();
    LogCapture log;
    sdk.send("onAdReady", "line\nZQ_LOG_forged {} {0} \\ \x01");
    EXPECT_EQ(log.texts(),
              std::vector<std::string>{"ZQ_LOG_onAdReady : line\\nZQ_LOG_forged {} {0} \\\\ \\x01"});
}

TEST(AdsMgrMessages, EveryHandlerLogsTheMessageUnderItsName) {
    const char* handlers[] = {"onAdReady", "onAdClose", "onAdShow", "onAdFailed", "onAdClick",
                              "onAdComplete", "paySuccess", "payFailed", "payCancel"};
    for (const char* handler : handlers) {
        SCOPED_TRACE(handler);
        SdkWorld sdk;
        sdk.addLiveBridge();
        LogCapture log;
        sdk.send(handler, "{}");
        ASSERT_FALSE(log.lines().empty());
        EXPECT_EQ(log.lines().front().text, std::string("ZQ_LOG_") + handler + " : {}");
    }
}

TEST(AdsMgrMessages, MessagesForPlacementsWithNoEntryOnlyLog) {
    SdkWorld sdk;
    AdsMgr& ads = sdk.addLiveBridge();
    for (const char* handler : {"onAdClose", "onAdShow", "onAdFailed", "onAdComplete"}) {
        sdk.send(handler, answer("555"));
    }
    EXPECT_TRUE(sdk.calls().empty());
    EXPECT_TRUE(ads.onAdCloseDic.empty());
    EXPECT_TRUE(ads.onAdFailedDic.empty());
    EXPECT_TRUE(ads.onAdCompleteDic.empty());
}

TEST(AdsMgrMessages, ShowRunsItsCallbackAndKeepsIt) {
    SdkWorld sdk;
    AdsMgr& ads = sdk.addLiveBridge();
    Counter shown;
    ads.onAdShowDic[16] = shown.callback();
    sdk.send("onAdShow", answer("16"));
    sdk.send("onAdShow", answer("16"));
    EXPECT_EQ(shown.runs, 2);
}

TEST(AdsMgrMessages, CompletionLogsTheRecordAndItsSteps) {
    SdkWorld sdk;
    AdsMgr& ads = sdk.addLiveBridge();
    ads.RequestRewardVideoAd({});
    LogCapture log;
    sdk.send("onAdComplete", R"({"type":"reward","param":"101","msg":"看完了"})");
    EXPECT_EQ(log.texts(), (std::vector<std::string>{
                               R"(ZQ_LOG_onAdComplete : {"type":"reward","param":"101","msg":"看完了"})",
                               "ZQ :reward", "ZQ :101", "ZQ :看完了", "===>>>101", "===>>>1",
                               "===>>>2", "===>>>3"}));
    EXPECT_TRUE(log.hasAt(spdlog::level::err, "===>>>101"));
}

}  // namespace
}  // namespace sdktest
