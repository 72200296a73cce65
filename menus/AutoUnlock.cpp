/*
 * Writes the saved stars for each unlock-all key, then pays coins into the scene's purse.
 */
#include "menus/AutoUnlock.h"

#include <spdlog/spdlog.h>

#include "core/SavedKeys.h"
#include "core/SavedProgress.h"
#include "core/TotalCurrency.h"

void AutoUnlock::onFirstFrame() {
    for (const std::string& key : SavedKeys::unlockAllLevelKeys())
        SavedProgress::writeInt(world(), key, kStars);
    TotalCurrency* purse = TotalCurrency::Static(world());
    // The stars are already written here, so a missing purse costs only the coins.
    if (purse == nullptr) {
        spdlog::warn("AutoUnlock: no coin purse in the scene; no coins added");
        return;
    }
    purse->AddCurrency(kCoins);
}
