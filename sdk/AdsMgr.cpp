/*
 * Carries ad requests, toasts and the quit request from the game to the host activity over the
 * platform bridge. onCreate elects one lasting instance and names its object as the address for
 * answers; onFirstFrame then fetches the activity and the channel and sets up the placements, so
 * earlier calls have no activity to reach. Requests file their callbacks by placement number
 * before RequestAds makes the call. With isDemoAPK set, ad requests stop short of the host; with
 * isEditor set, interstitial, reward and patch requests are answered at once.
 */
#include "sdk/AdsMgr.h"

#include <spdlog/spdlog.h>

#include <iterator>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/storage/SettingsStore.h"
#include "sdk/LogText.h"

namespace {

const char* trueOrFalse(bool value) { return value ? "True" : "False"; }

}  // namespace

// ---------------------------------------------------------------- the singleton

AdsMgr* AdsMgr::ins(const engine::World& world) {
    for (engine::SceneObject* object : world.objects()) {
        if (object->destroyed()) continue;
        for (const auto& part : object->components()) {
            auto* bridge = dynamic_cast<AdsMgr*>(part.get());
            // Only a bridge that has won in onCreate counts, so a copy still being created doesn't
            // find itself.
            if (bridge != nullptr && bridge->isInstance) return bridge;
        }
    }
    return nullptr;
}

void AdsMgr::markDemoBuild(engine::World& world) {
    // onFirstFrame tests this flag before its set-up, so it has to be set by then for the activity
    // and placements to be left alone.
    for (AdsMgr* bridge : world.findComponents<AdsMgr>(true)) bridge->isDemoAPK = true;
}

void AdsMgr::onCreate() {
    isReadPanel = true;
    if (AdsMgr* first = ins(world()); first != nullptr && first != this) {
        // The scene that holds the bridge was loaded again: the first one stays.
        world().destroy(&object());
        return;
    }
    isInstance = true;
    // Answers are delivered by object name, so the object takes that name before the bridge is
    // told to send them there.
    object().setName(kMessageObject);
    world().keepAcrossScenes(&object());
    if (engine::Bridge* bridge = world().services().bridge) {
        bridge->receiveMessagesAt(kMessageObject,
                                  {std::begin(kAnswerHandlers), std::end(kAnswerHandlers)});
    }
}

void AdsMgr::onFirstFrame() {
    if (!isInstance || isDemoAPK) return;
    isEditor = false;
    if (engine::Bridge* bridge = world().services().bridge) {
        ac = bridge->findClass(engine::kPlayerClass);
        ao =
            ac ? bridge->staticObjectField(ac, engine::kCurrentActivityField) : engine::BridgeRef{};
    }
    // Has to follow the lookup of ao, through which the channel is asked for. Any earlier it would
    // come back empty, and setUpPlacements would set up nothing.
    channel = GetChannel();
    setUpPlacements();
}

void AdsMgr::setUpPlacements() {
    if (isEditor || channel != "xiaomi") return;
    InitializeAds("initWaterFallBannerAd", "Banner1", "18049", m_BannerAdParam1, -1);
    InitializeAds("initWaterFallPatchAd", "Patch1", "", m_PatchAdParam1, -1);
    InitializeAds("initWaterFallPatchAd", "Patch1", "", m_PatchAdParam2, -1);
    InitializeAds("initWaterFallRewardAd", "RewardVideo1", "", m_RewardVideoAdParam, -1);
    InitializeAds("initWaterFallFloatIconAd", "Float", "", m_FloatIconAdParam, -1);
    InitializeAds("initWaterFallInterstitialAd", "Insert1", "", m_InterstitialAdParam, -1);
    InitializeAds("initWaterFallInterstitialAd", "Insert2", "", m_InterstitialAdParam2, -1);
    // The set-up calls go out now; the float icon and the banner are requested after a wait of 3
    // seconds.
    startRoutine(waitThenRun([this] { RequreFloatIcon(); }, 3.0f));
    spdlog::info("初始化广告");
}

engine::Bridge* AdsMgr::activityBridge() const {
    engine::Bridge* bridge = world().services().bridge;
    // ao stays empty until onFirstFrame has found the activity, so a null result covers both a
    // missing bridge and a missing activity.
    return bridge != nullptr && ao ? bridge : nullptr;
}

// ---------------------------------------------------------------- ad requests

void AdsMgr::RequestAds(AdsType Type, int param) {
    if (isDemoAPK) return;
    spdlog::error("OnAdRequest------Type: {} Param: {}", adsTypeName(Type), param);
    engine::Bridge* bridge = activityBridge();
    if (isEditor || bridge == nullptr) return;
    const std::string_view method = hostMethodOf(Type);
    if (method.empty()) return;
    // The splash call is the one that takes no placement number.
    if (Type == AdsType::ShowSplashAd) {
        bridge->call(ao, std::string(method));
    } else {
        bridge->call(ao, std::string(method), {param});
    }
}

void AdsMgr::RequestNativeInterstitialAd(AdCallback onCloseCallBack) {
    requestInterstitial(m_InterstitialAdParam, "显示插屏1", std::move(onCloseCallBack));
}

void AdsMgr::RequestNativeInterstitialAd2(AdCallback onCloseCallBack) {
    requestInterstitial(m_InterstitialAdParam2, "显示插屏2", std::move(onCloseCallBack));
}

void AdsMgr::RequestNativeInterstitialAd3(AdCallback onCloseCallBack) {
    requestInterstitial(m_InterstitialAdParam3, "显示插屏3", std::move(onCloseCallBack));
}

void AdsMgr::requestInterstitial(int placement, const char* logLine, AdCallback onCloseCallBack) {
    if (isDemoAPK) {
        // The callback may be what carries the game on, so it runs even though no ad is shown.
        if (onCloseCallBack) onCloseCallBack();
        return;
    }
    spdlog::info("{}", logLine);
    if (isEditor) {
        if (onCloseCallBack) onCloseCallBack();
        return;
    }
    // One callback is filed for both outcomes, failed and closed. The copy has to come before the
    // move, or it would be taken from a moved-from callback. A new request for the same placement
    // replaces what was filed before.
    onAdFailedDic[placement] = onCloseCallBack;
    onAdCloseDic[placement] = std::move(onCloseCallBack);
    RequestAds(AdsType::ShowWaterFallInterstitialAd, placement);
}

void AdsMgr::RequestRewardVideoAd(AdCallback onCompleteCallBack) {
    if (isDemoAPK) {
        if (onCompleteCallBack) onCompleteCallBack();
        return;
    }
    // While the gate is shut a request is dropped and its callback isn't called.
    if (!isRequestAble) return;
    isRequestAble = false;
    // One cool-down runs at a time. If a video requested at 0 s completes at 4 s, the gate reopens
    // then; a second request at 5 s shuts it again but starts no new routine, and the first one
    // opens it at 10 s.
    if (!isRunning) startRoutine(CoolDwon());
    // The gate reopens as soon as a video is completed, before the cool-down ends.
    AdCallback rewardThenReopen = [this, reward = std::move(onCompleteCallBack)] {
        // Runs before the gate reopens, so a request made from inside the reward is dropped unless
        // the cool-down has already ended.
        if (reward) reward();
        isRequestAble = true;
    };
    spdlog::info("ZQ+观看激励视频");
    if (isEditor) {
        rewardThenReopen();
        spdlog::info("ZQ+激励视频关闭");
        return;
    }
    onAdCompleteDic[m_RewardVideoAdParam] = std::move(rewardThenReopen);
    RequestAds(AdsType::ShowWaterFallReward, m_RewardVideoAdParam);
}

engine::Routine AdsMgr::CoolDwon() {
    isRunning = true;
    co_await engine::WaitSeconds{10.0f};
    // Opens the gate even if no completion was reported, so a video that never finishes doesn't
    // block later ones for good.
    isRequestAble = true;
    isRunning = false;
}

void AdsMgr::RequestWaterFallPatchAd(int param, AdCallback onCloseCallBack) {
    spdlog::info("显示贴片{}", param);
    if (isEditor) {
        if (onCloseCallBack) {
            onCloseCallBack();
            spdlog::info("关闭贴片{}", param);
        }
        return;
    }
    // Filed before the request goes out, so an answer that comes straight back finds it.
    // Interstitials use the same dictionary, so a patch and an interstitial sharing a number would
    // overwrite each other's callback.
    onAdCloseDic[param] = std::move(onCloseCallBack);
    RequestAds(AdsType::ShowWaterFallPatch, param);
}

void AdsMgr::ClosePatchAd(int param) {
    spdlog::info("关闭贴片{}", param);
    RequestAds(AdsType::CloseWaterFallPatch, param);
}

void AdsMgr::ShowBanner(int param) { OnUpdateBannerPaused(false, param); }

void AdsMgr::CloseBanner(int param) { OnUpdateBannerPaused(true, param); }

void AdsMgr::OnUpdateBannerPaused(bool pause, int param) {
    if (isDemoAPK) return;
    spdlog::info("{}刷新banner{}", trueOrFalse(pause), param);
    // ShowBanner passes false and CloseBanner true, hence the inversion: a banner that isn't
    // paused is one to refresh.
    isRefreshBanner1 = !pause;
    bannerRefreshCurTime1 = 0.0f;
    if (pause) {
        RequestAds(AdsType::CloseWaterFallBanner, param);
        spdlog::info("关闭banner{}", param);
    } else {
        RequestAds(AdsType::ShowWaterFallBanner, param);
    }
}

void AdsMgr::ShowFloatIcon() {
    if (isDemoAPK) return;
    spdlog::info("打开悬浮icon");
    RequestAds(AdsType::ShowWaterFallFloatIconAd, m_FloatIconAdParam);
}

void AdsMgr::CloseFloatIcon() {
    spdlog::info("关闭悬浮icon");
    RequestAds(AdsType::CloseWaterFallFloatIconAd, m_FloatIconAdParam);
}

void AdsMgr::RequreFloatIcon() {
    if (isDemoAPK) return;
    ShowFloatIcon();
    OnUpdateBannerPaused(false, m_BannerAdParam1);
}

void AdsMgr::InitializeAds(const std::string& Method, const std::string& adId,
                           const std::string& openId, int param, int limit) {
    if (isDemoAPK) return;
    if (engine::Bridge* bridge = activityBridge())
        bridge->call(ao, Method, {adId, openId, param, limit});
}

// Differs from the other overload only in handing the host a list of ids instead of one.
void AdsMgr::InitializeAds(const std::string& Method, const std::vector<std::string>& adIds,
                           const std::string& openId, int param, int limit) {
    if (isDemoAPK) return;
    if (engine::Bridge* bridge = activityBridge())
        bridge->call(ao, Method, {adIds, openId, param, limit});
}

// ---------------------------------------------------------------- platform operations

std::string AdsMgr::GetChannel() {
    // An empty channel stands for a demo build or for no activity to ask.
    if (isDemoAPK) return {};
    engine::Bridge* bridge = activityBridge();
    return bridge != nullptr ? bridge->callText(ao, "getChannel") : std::string();
}

void AdsMgr::ShowToast(const std::string& str) {
    if (isDemoAPK) return;
    // Only the log line is escaped; the host gets the text as it was passed in.
    spdlog::info("ShowToast{}", escapeForLog(str));
    if (engine::Bridge* bridge = activityBridge()) bridge->call(ao, "showToast", {str});
}

void AdsMgr::OnBackKey() {
    if (isDemoAPK || !isUpdateToQuit) return;
    Quit();
}

void AdsMgr::Quit() {
    if (isDemoAPK) {
        quitThroughEngine();
        return;
    }
    if (isEditor) spdlog::error("onQuitGame===>>>{}", trueOrFalse(isQuitByPlatform));
    engine::Bridge* bridge = activityBridge();
    if (isQuitByPlatform && bridge != nullptr) {
        // The SDK runs its own exit flow and ends the app.
        bridge->call(ao, "onQuitGame");
        return;
    }
    // Without a host activity there is no SDK exit flow to go through.
    quitThroughEngine();
}

void AdsMgr::quitThroughEngine() {
    if (engine::Platform* platform = world().services().platform) {
        platform->requestQuit();
    } else {
        spdlog::warn("AdsMgr: no platform service to quit through");
    }
}

void AdsMgr::CorAction(AdCallback action, float time) {
    startRoutine(waitThenRun(std::move(action), time));
}

// The action is taken by value, so the routine keeps its own copy across the wait; a reference
// could outlive the caller's object. An empty action is allowed and does nothing.
engine::Routine AdsMgr::waitThenRun(AdCallback action, float seconds) {
    co_await engine::WaitSeconds{seconds};
    if (action) action();
}

void AdsMgr::Clear() {
    if (engine::SettingsStore* store = world().services().store) {
        // Goes for the whole store, not just the settings of this class.
        store->deleteAll();
        return;
    }
    // The flag limits the warning to one per instance, however often Clear is called.
    if (!reportedNoStore) {
        spdlog::warn("AdsMgr: no settings store, nothing to delete");
        reportedNoStore = true;
    }
}
