#include "sdk/setFirstSelectedObject.h"

#include <functional>

#include "core/TotalCurrency.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "sdk/AdsMgr.h"

namespace {

// Every screen shares one reward callback, made at the first press. The game runs
// one world; the callback pays into the purse of the world that pressed last.
struct RewardCache {
    engine::World* world = nullptr;
    AdCallback callback;
};

RewardCache& rewardCache() {
    static RewardCache cache;
    return cache;
}

const AdCallback& rewardCallback(engine::World& world) {
    RewardCache& cache = rewardCache();
    cache.world = &world;
    if (!cache.callback) {
        cache.callback = [] {
            engine::World* payingWorld = rewardCache().world;
            if (payingWorld == nullptr) return;
            if (TotalCurrency* purse = TotalCurrency::Static(*payingWorld))
                purse->AddCurrency(setFirstSelectedObject::kRewardCoins);
        };
    }
    return cache.callback;
}

}  // namespace

void setFirstSelectedObject::onEnable() {
    if (auto* events = world().findComponent<engine::EventSystem>())
        events->setSelected(objectToSelect.get());
}

void setFirstSelectedObject::AddGold() {
    if (AdsMgr* ads = AdsMgr::ins(world())) ads->RequestRewardVideoAd(rewardCallback(world()));
}

void setFirstSelectedObject::showPri(int type) {
    if (AdsMgr* ads = AdsMgr::ins(world())) ads->ShowPrivacyDialog(type);
}
