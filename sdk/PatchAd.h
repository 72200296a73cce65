#pragma once
// A panel that carries a patch ad for as long as it is active. A panel that also
// shows interstitial 1 uses patch placement 1, the others patch placement 2.

#include "engine/core/Behaviour.h"

class AdsMgr;

class PatchAd : public engine::Behaviour {
public:
    void onEnable() override;
    void onDisable() override;

    bool IsShowInster = true;  // the panel also shows interstitial 1

private:
    int patchPlacement(const AdsMgr& ads) const;
};
