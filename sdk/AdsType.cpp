/*
 * Translates an ad operation into its printable name or its host-activity method, using one
 * constant table. Both public lookups go through entryOf, which does the range check, and they
 * differ only in what they return when there is no row. The table holds views of string literals,
 * so a returned method view stays valid for the whole run.
 */
#include "sdk/AdsType.h"

#include <array>

namespace {

struct AdsTypeEntry {
    std::string_view name;
    std::string_view method;
};

// Indexed by the member's value.
constexpr std::array<AdsTypeEntry, 21> kAdsTypes{{
    {"Null", ""},
    {"ShowBanner", "showBanner"},
    {"CloseBanner", "closeBanner"},
    {"ShowNativeBanner", "showNativeBanner"},
    {"CloseNativeBanner", "closeNativeBanner"},
    {"ShowInterstitialAd", "showInterstitialAd"},
    {"ShowReward", "showRewardVideo"},
    {"ShowFullScreenVideo", "showFullVideo"},
    {"ShowNativeInterstitialAd", "showNativeInterstitialAd"},
    {"ShowSplashAd", "showSplashAd"},
    {"ShowMultipleNativeInterstitialAd", "showMultipleNativeInterstitialAd"},
    {"ShowNativePatch", "showNativePatch"},
    {"CloseNativePatch", "closeNativePatch"},
    {"ShowWaterFallBanner", "showWaterFallBannerAd"},
    {"CloseWaterFallBanner", "closeWaterFallBannerAd"},
    {"ShowWaterFallInterstitialAd", "showWaterFallInterstitialAd"},
    {"ShowWaterFallReward", "showWaterFallRewardAd"},
    {"ShowWaterFallPatch", "showWaterFallPatchAd"},
    {"CloseWaterFallPatch", "closeWaterFallPatchAd"},
    {"ShowWaterFallFloatIconAd", "showWaterFallFloatIconAd"},
    {"CloseWaterFallFloatIconAd", "closeWaterFallFloatIconAd"},
}};

const AdsTypeEntry* entryOf(AdsType type) {
    const int value = static_cast<int>(type);
    // A cast can put any int into the enum, so both ends are checked before indexing. With 21
    // rows, 0 to 20 pass, while -1 and 21 give null.
    if (value < 0 || value >= static_cast<int>(kAdsTypes.size())) return nullptr;
    return &kAdsTypes[static_cast<size_t>(value)];
}

}  // namespace

std::string adsTypeName(AdsType type) {
    const AdsTypeEntry* entry = entryOf(type);
    // A value of 21 comes out as the text "21", so a log line still shows what was passed.
    return entry != nullptr ? std::string(entry->name) : std::to_string(static_cast<int>(type));
}

std::string_view hostMethodOf(AdsType type) {
    const AdsTypeEntry* entry = entryOf(type);
    return entry != nullptr ? entry->method : std::string_view();
}
