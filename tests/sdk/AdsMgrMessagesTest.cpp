// The SDK's messages as outside input: bad text is logged escaped and dropped,
// and nothing runs or changes.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <random>

#include "LogCapture.h"
#include "SdkWorld.h"
#include "engine/storage/SettingsStore.h"
#include "support/TemporaryFolder.h"

namespace sdktest {
namespace {

struct Malformed {
    const char* name;
    std::string text;
};

// Texts that the ad handlers must drop. A usable record is a JSON object with type and param as
// strings, where param is plain decimal digits that fit an int. Each row breaks a rule of form,
// content or size, and its name only labels the failure output.
std::vector<Malformed> malformedMessages() {
    // Several rows still carry 17, so a lenient reader would find a waiting callback. 99999999999
    // exceeds the 32-bit maximum of 2147483647, and the byte 0xff cannot occur in UTF-8. The
    // nested row opens 100000 arrays, which could exhaust the stack of a recursive parser. The
    // last row is well formed, so only its length can get it dropped.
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
            // Each of the 64 pairs, 16 texts by 4 handlers, gets its own world, so an entry
            // emptied by one message cannot hide a fault in the next.
            SdkWorld sdk;
            AdsMgr& ads = sdk.addLiveBridge();
            Counter interstitial, reward, shown;
            // The interstitial request fills the close and failure entries for 17, and the reward
            // request fills the completion entry for 101 and shuts the gate. The show entry is set
            // by hand. Each handler therefore has a callback it could wrongly run.
            ads.RequestNativeInterstitialAd2(interstitial.callback());
            ads.RequestRewardVideoAd(reward.callback());
            ads.onAdShowDic[17] = shown.callback();
            // Drops the two show calls made by the requests, so that a toast would be the only
            // thing left in the record.
            sdk.bridge.clearCalls();
            LogCapture log;

            sdk.send(handler, message.text);

            EXPECT_EQ(interstitial.runs + reward.runs + shown.runs, 0);
            EXPECT_TRUE(sdk.calls().empty());  // no toast either
            EXPECT_TRUE(ads.onAdCloseDic[17]);
            EXPECT_TRUE(ads.onAdFailedDic[17]);
            EXPECT_TRUE(ads.onAdCompleteDic[101]);
            // A valid completion for 101 reopens the gate, so a gate that is still shut shows that
            // the bad text never got that far.
            EXPECT_FALSE(ads.isRequestAble);
            EXPECT_TRUE(log.contains("message dropped"));
        }
    }
}

TEST(AdsMgrMessages, OnlyTheSdkAnswersCanBeReachedByName) {
    // Declaration order matters here. Locals are destroyed in reverse, so the world goes before
    // the store it points to, and the store goes before the folder that holds its file.
    testing_support::TemporaryFolder folder;
    auto store = engine::SettingsStore::open(folder / "settings.db");
    store->setInt("TotalCurrency", 250);
    SdkWorld sdk;
    sdk.world.services().store = store.get();
    sdk.addLiveBridge();
    // Names outside the answer handlers, several of them public methods of the bridge. Had they
    // been reached, Clear would have wiped the currency, Quit would have ended the program, and
    // the Show methods would have left calls in the record.
    for (const char* method : {"Clear", "Quit", "update", "RequreFloatIcon", "ShowToast",
                               "ShowPrivacyDialog", "ShowBanner", "RequestAds", "start"}) {
        SCOPED_TRACE(method);
        sdk.send(method, "1");
    }
    // The fallback is 0, so a deleted key would read as 0 and fail the comparison with 250.
    EXPECT_EQ(store->getInt("TotalCurrency", 0), 250);
    EXPECT_FALSE(sdk.platform.quitRequested());
    EXPECT_TRUE(sdk.calls().empty());
}

TEST(AdsMgrMessages, TheHostReachesOnlyTheSdkObjectsAnswerHandlers) {
    SdkWorld sdk;
    sdk.addLiveBridge();
    for (const char* handler : AdsMgr::kAnswerHandlers) {
        // True here means that the message was delivered. The handlers still treat "{}" as a
        // record without its members.
        EXPECT_TRUE(sdk.bridge.sendToScene("SDKManager", handler, "{}")) << handler;
    }
    struct Case {
        const char* object;
        const char* method;
    };
    // Object and method must both match. The rows try other objects with methods of their own, the
    // right object with a method that is not an answer handler, and an answer handler on the wrong
    // object.
    for (const Case& each :
         {Case{"InGameUI", "NextLevel"}, Case{"InGameUI", "BackToMenu"},
          Case{"PlayButton", "Click"}, Case{"SDKManager", "Clear"}, Case{"Bridge", "onAdClose"}}) {
        EXPECT_FALSE(sdk.bridge.sendToScene(each.object, each.method, "{}"))
            << each.object << "." << each.method;
    }
}

TEST(AdsMgrMessages, LogLinesShowTheRawTextEscapedAndUninterpreted) {
    SdkWorld sdk;
    sdk.addLiveBridge();
    LogCapture log;
    // An unescaped newline would let a message start a line that looks like the bridge's own, and
    // braces could be taken for format fields. The newline and the control byte come out as
    // visible escapes, a backslash is doubled, and the braces pass through as they are.
    sdk.send("onAdReady", "line\nZQ_LOG_forged {} {0} \\ \x01");
    EXPECT_EQ(log.texts(), std::vector<std::string>{
                               "ZQ_LOG_onAdReady : line\\nZQ_LOG_forged {} {0} \\\\ \\x01"});
}

TEST(AdsMgrMessages, EveryHandlerLogsTheMessageUnderItsName) {
    const char* handlers[] = {"onAdReady",    "onAdClose",  "onAdShow",  "onAdFailed", "onAdClick",
                              "onAdComplete", "paySuccess", "payFailed", "payCancel"};
    for (const char* handler : handlers) {
        SCOPED_TRACE(handler);
        SdkWorld sdk;
        sdk.addLiveBridge();
        LogCapture log;
        sdk.send(handler, "{}");
        ASSERT_FALSE(log.lines().empty());
        // Only the first line is checked, because handlers that read a record go on to log more
        // when "{}" lacks its members.
        EXPECT_EQ(log.lines().front().text, std::string("ZQ_LOG_") + handler + " : {}");
    }
}

// The records are well formed, but nobody asked for placement 555. The maps must still be empty
// afterwards, so the handlers have to look the number up without inserting it, as indexing a map
// with [] would. An unknown placement's failure shows no toast either, unlike that of the reward
// placement 101.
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
    // A show entry survives its message, unlike a close entry, which is emptied when it runs. Two
    // messages therefore give two runs.
    ads.onAdShowDic[16] = shown.callback();
    sdk.send("onAdShow", answer("16"));
    sdk.send("onAdShow", answer("16"));
    EXPECT_EQ(shown.runs, 2);
}

TEST(AdsMgrMessages, CompletionLogsTheRecordAndItsSteps) {
    SdkWorld sdk;
    AdsMgr& ads = sdk.addLiveBridge();
    // The callback is empty, yet the completion must go through all its steps without calling it.
    ads.RequestRewardVideoAd({});
    LogCapture log;
    sdk.send("onAdComplete", R"({"type":"reward","param":"101","msg":"看完了"})");
    // The raw line comes first, then type, param and msg, then the placement number and three step
    // marks. The Chinese text appears unchanged, so escaping leaves valid UTF-8 alone.
    EXPECT_EQ(
        log.texts(),
        (std::vector<std::string>{
            R"(ZQ_LOG_onAdComplete : {"type":"reward","param":"101","msg":"看完了"})", "ZQ :reward",
            "ZQ :101", "ZQ :看完了", "===>>>101", "===>>>1", "===>>>2", "===>>>3"}));
    EXPECT_TRUE(log.hasAt(spdlog::level::err, "===>>>101"));
}

// Whether `text` is an ad record for placement 17, judged independently of the
// bridge's reader: a JSON object whose three members are texts, param in digits.
bool isRecordFor17(const std::string& text) {
    // With a null parser callback and exceptions turned off, bad text yields a discarded value
    // instead of a throw.
    const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return false;
    for (const char* member : {"type", "param", "msg"}) {
        if (!parsed.contains(member) || !parsed[member].is_string()) return false;
    }
    const std::string param = parsed["param"].get<std::string>();
    // Digits only, so "-17", "+17" and " 17" are refused, while "017" passes and still means 17.
    if (param.empty() || param.find_first_not_of("0123456789") != std::string::npos) return false;
    // Nine digits are at most 999999999, which fits an int, so std::stoi cannot throw here.
    return param.size() < 10 && std::stoi(param) == 17;
}

// Changes a valid record at random and compares the bridge with isRecordFor17. Many edits do no
// harm: "closed" may become "cxosed" and the callback must still run. Erasing the 7 of "17" leaves
// a valid record for placement 1, and then it must not run.
TEST(AdsMgrMessages, MangledRecordsRunTheCallbackOnlyWhenTheyStillNameThePlacement) {
    const std::string valid = R"({"type":"interstitial","param":"17","msg":"closed"})";
    const std::string alphabet = "{}[]\":,0123456789abcxyz \\\n-+.e";
    std::mt19937 random(20261222);  // fixed: the same mangled texts every run
    SdkWorld sdk;
    AdsMgr& ads = sdk.addLiveBridge();
    LogCapture quiet;
    for (int round = 0; round < 3000; ++round) {
        std::string text = valid;
        // One to four edits. The code takes remainders of the raw generator output rather than
        // using a standard distribution, whose results may differ between library implementations.
        const int edits = 1 + static_cast<int>(random() % 4);
        // The check for empty text keeps the remainder below from dividing by zero. At most four
        // characters can be erased from a much longer text, so it is only a precaution.
        for (int e = 0; e < edits && !text.empty(); ++e) {
            const size_t at = random() % text.size();
            const char c = alphabet[random() % alphabet.size()];
            switch (random() % 4) {
                case 0:
                    text[at] = c;
                    break;
                case 1:
                    text.insert(text.begin() + static_cast<std::ptrdiff_t>(at), c);
                    break;
                case 2:
                    text.erase(at, 1);
                    break;
                default:
                    // Any byte value may land here, including ones that break UTF-8, which the
                    // alphabet above cannot produce.
                    text[at] = static_cast<char>(random() % 256);
                    break;
            }
        }
        SCOPED_TRACE(text);
        Counter failed;
        // The entry is replaced in each round, since the failure handler does not empty it and the
        // previous round's counter no longer exists.
        ads.onAdFailedDic[17] = failed.callback();
        sdk.send("onAdFailed", text);
        EXPECT_EQ(failed.runs, isRecordFor17(text) ? 1 : 0);
    }
}

}  // namespace
}  // namespace sdktest
