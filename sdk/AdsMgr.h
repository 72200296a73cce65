#pragma once
// The one object through which the game talks to the publisher's SDK: ad requests
// by placement number, analytics events, payment, notices and quitting. It lives
// for the whole run on the object named "SDKManager" (the SDK's answers are sent
// to that name), remembers per placement what the caller wants done when the SDK
// reports back, and gates rewarded videos with a 10-second cool-down.
//
// Modes: a demo build (isDemoAPK) never contacts the SDK and answers requests at
// once; until its first frame (isEditor) the bridge answers requests at once as
// if the ad had been watched; after that every request goes to the SDK and the
// callbacks wait for its messages.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/platform/Bridge.h"
#include "sdk/AdsType.h"
#include "sdk/AnalyticsDataItem.h"
#include "sdk/SdkRecords.h"

namespace engine {
class World;
}

// What a caller wants done when the SDK reports back; may be empty.
using AdCallback = std::function<void()>;

class AdsMgr : public engine::Behaviour {
public:
    // The live bridge of the world, or null (a scene without one, a test world).
    static AdsMgr* ins(const engine::World& world);
    // Marks every bridge of the world as a demo build (the --demo-build switch).
    // Call after the first scene is loaded and before its first frame.
    static void markDemoBuild(engine::World& world);

    void onCreate() override;
    void onFirstFrame() override;

    // Ad requests.
    // Rewarded video (placement 101): `onCompleteCallBack` runs when the SDK reports
    // the video completed, never on failure or plain close.
    void RequestRewardVideoAd(AdCallback onCompleteCallBack);
    // Interstitials 16, 17 and 18: `onCloseCallBack` runs when the ad closes or fails.
    void RequestNativeInterstitialAd(AdCallback onCloseCallBack);
    void RequestNativeInterstitialAd2(AdCallback onCloseCallBack);
    void RequestNativeInterstitialAd3(AdCallback onCloseCallBack);
    // Patch ad `param`: `onCloseCallBack` runs when the patch closes, not on failure.
    void RequestWaterFallPatchAd(int param, AdCallback onCloseCallBack);
    void ClosePatchAd(int param);
    void ShowBanner(int param);
    void CloseBanner(int param);
    // Closes banner `param` when `pause`, shows it otherwise.
    void OnUpdateBannerPaused(bool pause, int param);
    void ShowFloatIcon();
    void CloseFloatIcon();
    // Shows the floating icon and banner 1200.
    void RequreFloatIcon();
    // Calls the host-activity method of `Type` with placement `param`.
    void RequestAds(AdsType Type, int param);
    // Calls the SDK's set-up method `Method` for one placement.
    void InitializeAds(const std::string& Method, const std::string& adId,
                       const std::string& openId, int param, int limit);
    void InitializeAds(const std::string& Method, const std::vector<std::string>& adIds,
                       const std::string& openId, int param, int limit);

    // Platform operations.
    // The distribution channel the SDK reports ("" in a demo build or without SDK).
    std::string GetChannel();
    // A short system toast through the SDK.
    void ShowToast(const std::string& str);
    // Leaves the game: through the SDK's exit flow when isQuitByPlatform.
    void Quit();
    // The device Back key with no back control on screen (the screen's BackKey
    // owns the key): quits when isUpdateToQuit, except in a demo build.
    void OnBackKey();
    // Runs `action` (if not empty) after `time` seconds of scaled game time.
    void CorAction(AdCallback action, float time);
    // Deletes every stored setting.
    void Clear();

    // Analytics, payment and notices.
    // Sends the event id of the first table row of `type` with `desc`.
    void ReportAnalyticsEvent(AnalyticsDataType type, const std::string& desc);
    // The same with the description "1:1".
    void ReportAnalyticsEvent(AnalyticsDataType type);
    // Starts a payment; the outcome arrives as a paySuccess/payFailed/payCancel message.
    void ShowPay(const std::string& productName, const std::string& productDesc, int amount,
                 int param);
    // Asks the SDK for its real-name verification.
    void RealName();
    // 0: the privacy agreement; any other value: the age-rating notice.
    void ShowPrivacyDialog(int type);
    void Jump(int type);
    // The SDK's text for the two numbers ("" in a demo build or without SDK).
    std::string getWaterFallSetting(int param1, int param2);

    // Messages from the SDK; each text is a JSON record (outside input). These are the
    // only methods the host may call, and only on the object named kMessageObject.
    static constexpr const char* kMessageObject = "SDKManager";
    static constexpr const char* kAnswerHandlers[] = {"onAdReady",  "onAdClose", "onAdShow",
                                                      "onAdFailed", "onAdClick", "onAdComplete",
                                                      "paySuccess", "payFailed", "payCancel"};
    void onAdReady(const std::string& text);
    void onAdClose(const std::string& text);
    void onAdShow(const std::string& text);
    void onAdFailed(const std::string& text);
    void onAdClick(const std::string& text);
    void onAdComplete(const std::string& text);
    void paySuccess(const std::string& text);
    void payFailed(const std::string& text);
    void payCancel(const std::string& text);

    // Fields in the order of the game's bridge; see the mode notes above.
    bool isMapShow = false;
    bool isDemoAPK = false;  // scene: build without the SDK
    bool isWin = false;
    bool isReadPanel = true;
    bool isRequestAble = true;  // rewarded-video gate
    bool isRunning = false;     // the reward cool-down is running
    engine::BridgeRef ac;       // the player class on the Android side
    engine::BridgeRef ao;       // the host activity; every SDK call goes to it
    bool isEditor = true;       // SDK not started (until the first frame)
    std::string channel;
    bool isRefreshBanner1 = true;
    float bannerRefreshMaxTime = 15.0f;          // seconds
    float bannerRefreshCurTime1 = 0.0f;          // seconds
    float InterstitialAdRefreshMaxTime = 30.0f;  // seconds
    float InterstitialAdRefreshCurTime = 0.0f;   // seconds
    bool isUpdateToQuit = true;                  // scene: the Back key quits
    bool isQuitByPlatform = true;                // scene: quitting goes through the SDK
    bool isNativeBanner = false;
    std::map<int, AdCallback> onAdCompleteDic;
    std::map<int, AdCallback> onAdFailedDic;
    std::map<int, AdCallback> onAdShowDic;
    std::map<int, AdCallback> onAdCloseDic;
    int m_BannerAdParam1 = 1200;
    int m_BannerAdParam2 = 1300;
    int m_InterstitialAdParam = 16;
    int m_InterstitialAdParam2 = 17;
    int m_InterstitialAdParam3 = 18;
    int m_FullScreenAdParam = 1001;
    int m_PatchAdParam1 = 10001;
    int m_PatchAdParam2 = 10002;
    int m_PatchAdParam3 = 10003;
    int m_PatchAdParam4 = 10004;
    int m_PatchAdParam5 = 10005;
    int m_PatchAdParam6 = 10006;
    int m_PatchAdParam7 = 10007;
    int m_PatchAdParam8 = 10008;
    int m_PatchAdParam9 = 10009;
    int m_PatchAdParam10 = 100010;
    int m_RewardVideoAdParam = 101;
    int m_FloatIconAdParam = 1400;
    std::vector<AnalyticsDataItem> analyticsDataItems;

private:
    void setUpPlacements();
    void requestInterstitial(int placement, const char* logLine, AdCallback onCloseCallBack);
    engine::Routine CoolDwon();
    engine::Routine waitThenRun(AdCallback action, float seconds);
    void quitThroughEngine();
    // The bridge when an SDK call can be made on the host activity, else null.
    engine::Bridge* activityBridge() const;
    // Logs the raw message under "ZQ" and the handler's name.
    static void logMessage(const char* handler, const std::string& text);
    // The ad record of a message, or nothing (logged) when the text is not one.
    static std::optional<CallBackJson> readAnswer(const char* handler, const std::string& text);
    // The placement number of a record, or nothing (logged) when it is not one.
    static std::optional<int> placementOf(const char* handler, const CallBackJson& answer);
    static void logPayment(const char* handler, const std::string& text);
    // Runs a stored callback; a copy runs, so the callback may replace its own entry.
    static void runStored(const std::map<int, AdCallback>& callbacks, int placement);

    bool isInstance = false;  // this is the live bridge (a duplicate never is)
    bool reportedNoStore = false;
};
