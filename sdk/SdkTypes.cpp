/*
 * Ties text names to the SDK bridge's enumerations, data members and answer handlers in the
 * engine's type registry. registerSdkTypes is the way in: it hands one registry first to the
 * enumerations and records, then to AdsMgr, then to the placement types. No state is kept here;
 * everything goes into the registry passed by reference. Field and method names are literals
 * written beside the member pointers, so renaming a C++ member leaves its registered name
 * unchanged.
 */
#include "sdk/SdkTypes.h"

#include "engine/core/RegistryBuilder.h"
#include "sdk/AdPlacementTypes.h"
#include "sdk/AdsMgr.h"
#include "sdk/AnalyticsDataItem.h"
#include "sdk/SdkRecords.h"

namespace {

// The enumerations come first, then the plain records, each with its full type name and the
// members reachable by name.
void registerRecords(engine::TypeRegistry& registry) {
    // The name list is empty, so no enumerator of this type gets a text name here.
    engine::registerEnum<AnalyticsDataType>(registry, {});
    std::vector<std::pair<std::string, int>> adsTypes;
    // Walks the values from 0 up to and including CloseWaterFallFloatIconAd and takes each name
    // from adsTypeName. This relies on the enumeration starting at 0, having no gaps and ending
    // with that enumerator: one added after it would stay unregistered until the bound is moved.
    for (int value = 0; value <= static_cast<int>(AdsType::CloseWaterFallFloatIconAd); ++value) {
        adsTypes.emplace_back(adsTypeName(static_cast<AdsType>(value)), value);
    }
    // The list is moved into the call, so adsTypes must not be read after this line.
    engine::registerEnum<AdsType>(registry, std::move(adsTypes));

    engine::registerType<AnalyticsDataItem>(registry, "AnalyticsDataItem")
        .field("type", &AnalyticsDataItem::type)
        .field("evtId", &AnalyticsDataItem::evtId);
    engine::registerType<CallBackJson>(registry, "CallBackJson")
        .field("type", &CallBackJson::type)
        .field("param", &CallBackJson::param)
        .field("msg", &CallBackJson::msg);
    // This has the same members as CallBackJson but is a separate C++ type, so it needs its own
    // entry with its own member pointers.
    engine::registerType<callBackInfo>(registry, "callBackInfo")
        .field("type", &callBackInfo::type)
        .field("param", &callBackInfo::param)
        .field("msg", &callBackInfo::msg);
    engine::registerType<payCallBackInfo>(registry, "payCallBackInfo")
        .field("param", &payCallBackInfo::param)
        .field("msg", &payCallBackInfo::msg);
    engine::registerType<loginOrRealNameCallBackInfo>(registry, "loginOrRealNameCallBackInfo")
        .field("code", &loginOrRealNameCallBackInfo::code)
        .field("msg", &loginOrRealNameCallBackInfo::msg);
}

// Each line pairs a name with a member of AdsMgr. A new member is not picked up by itself: it
// stays unknown to the registry until a line is added here.
void registerAdsMgr(engine::TypeRegistry& registry) {
    engine::registerType<AdsMgr>(registry, "AdsMgr")
        .field("isMapShow", &AdsMgr::isMapShow)
        .field("isDemoAPK", &AdsMgr::isDemoAPK)
        .field("isWin", &AdsMgr::isWin)
        .field("isReadPanel", &AdsMgr::isReadPanel)
        .field("isRequestAble", &AdsMgr::isRequestAble)
        .field("isRunning", &AdsMgr::isRunning)
        .field("isEditor", &AdsMgr::isEditor)
        .field("channel", &AdsMgr::channel)
        .field("isRefreshBanner1", &AdsMgr::isRefreshBanner1)
        .field("bannerRefreshMaxTime", &AdsMgr::bannerRefreshMaxTime)
        .field("bannerRefreshCurTime1", &AdsMgr::bannerRefreshCurTime1)
        .field("InterstitialAdRefreshMaxTime", &AdsMgr::InterstitialAdRefreshMaxTime)
        .field("InterstitialAdRefreshCurTime", &AdsMgr::InterstitialAdRefreshCurTime)
        .field("isUpdateToQuit", &AdsMgr::isUpdateToQuit)
        .field("isQuitByPlatform", &AdsMgr::isQuitByPlatform)
        .field("isNativeBanner", &AdsMgr::isNativeBanner)
        .field("m_BannerAdParam1", &AdsMgr::m_BannerAdParam1)
        .field("m_BannerAdParam2", &AdsMgr::m_BannerAdParam2)
        .field("m_InterstitialAdParam", &AdsMgr::m_InterstitialAdParam)
        .field("m_InterstitialAdParam2", &AdsMgr::m_InterstitialAdParam2)
        .field("m_InterstitialAdParam3", &AdsMgr::m_InterstitialAdParam3)
        .field("m_FullScreenAdParam", &AdsMgr::m_FullScreenAdParam)
        .field("m_PatchAdParam1", &AdsMgr::m_PatchAdParam1)
        .field("m_PatchAdParam2", &AdsMgr::m_PatchAdParam2)
        .field("m_PatchAdParam3", &AdsMgr::m_PatchAdParam3)
        .field("m_PatchAdParam4", &AdsMgr::m_PatchAdParam4)
        .field("m_PatchAdParam5", &AdsMgr::m_PatchAdParam5)
        .field("m_PatchAdParam6", &AdsMgr::m_PatchAdParam6)
        .field("m_PatchAdParam7", &AdsMgr::m_PatchAdParam7)
        .field("m_PatchAdParam8", &AdsMgr::m_PatchAdParam8)
        .field("m_PatchAdParam9", &AdsMgr::m_PatchAdParam9)
        .field("m_PatchAdParam10", &AdsMgr::m_PatchAdParam10)
        .field("m_RewardVideoAdParam", &AdsMgr::m_RewardVideoAdParam)
        .field("m_FloatIconAdParam", &AdsMgr::m_FloatIconAdParam)
        .field("analyticsDataItems", &AdsMgr::analyticsDataItems)
        // The SDK's answers, delivered by name to "SDKManager". Nothing else is
        // registered: whatever reaches this object by name comes from outside, and
        // must not be able to quit the game or delete the saved progress.
        .method("onAdReady", &AdsMgr::onAdReady)
        .method("onAdClose", &AdsMgr::onAdClose)
        .method("onAdShow", &AdsMgr::onAdShow)
        .method("onAdFailed", &AdsMgr::onAdFailed)
        .method("onAdClick", &AdsMgr::onAdClick)
        .method("onAdComplete", &AdsMgr::onAdComplete)
        .method("paySuccess", &AdsMgr::paySuccess)
        .method("payFailed", &AdsMgr::payFailed)
        .method("payCancel", &AdsMgr::payCancel);
}

}  // namespace

// All three steps write to the same registry, so a type added to the bridge has to be registered
// in one of them.
void registerSdkTypes(engine::TypeRegistry& registry) {
    registerRecords(registry);
    registerAdsMgr(registry);
    registerAdPlacementTypes(registry);
}
