#pragma once
// The SDK's ad operations, each one method of the host activity.

#include <string>
#include <string_view>

enum class AdsType {
    Null = 0,
    ShowBanner = 1,
    CloseBanner = 2,
    ShowNativeBanner = 3,
    CloseNativeBanner = 4,
    ShowInterstitialAd = 5,
    ShowReward = 6,
    ShowFullScreenVideo = 7,
    ShowNativeInterstitialAd = 8,
    ShowSplashAd = 9,
    ShowMultipleNativeInterstitialAd = 10,
    ShowNativePatch = 11,
    CloseNativePatch = 12,
    ShowWaterFallBanner = 13,
    CloseWaterFallBanner = 14,
    ShowWaterFallInterstitialAd = 15,
    ShowWaterFallReward = 16,
    ShowWaterFallPatch = 17,
    CloseWaterFallPatch = 18,
    ShowWaterFallFloatIconAd = 19,
    CloseWaterFallFloatIconAd = 20,
};

// The member's name ("ShowWaterFallReward"), or its number for a value that is no member.
std::string adsTypeName(AdsType type);
// The host-activity method of the operation; empty for Null and values that are no member.
std::string_view hostMethodOf(AdsType type);
