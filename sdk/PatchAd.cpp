#include "sdk/PatchAd.h"

#include "sdk/AdsMgr.h"

// Nothing waits on a patch: the panel works the same whether an ad came or not.
void PatchAd::onEnable() {
    AdsMgr* ads = AdsMgr::ins(world());
    if (ads == nullptr) return;
    ads->RequestWaterFallPatchAd(patchPlacement(*ads), {});
    if (IsShowInster) ads->RequestNativeInterstitialAd({});
}

void PatchAd::onDisable() {
    if (AdsMgr* ads = AdsMgr::ins(world())) ads->ClosePatchAd(patchPlacement(*ads));
}

int PatchAd::patchPlacement(const AdsMgr& ads) const {
    return IsShowInster ? ads.m_PatchAdParam1 : ads.m_PatchAdParam2;
}
