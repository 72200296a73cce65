/*
 * Takes a price from the live purse or, without one, from the stored balance.
 */
#include "menus/ShopPurse.h"

#include <spdlog/spdlog.h>

#include "core/SavedKeys.h"
#include "core/SavedProgress.h"
#include "core/TotalCurrency.h"

// Neither path here tests the balance, so the caller does that first: NitrousPurchase and
// PlayerSelection both compare it with the price before a purchase goes ahead.
void chargeCoins(engine::World& world, int32_t coins) {
    if (TotalCurrency* purse = TotalCurrency::Static(world)) {
        purse->SubtractCurrency(coins);
        return;
    }
    spdlog::warn("shop: no coin purse in the scene; charging {} coins in the store", coins);
    // A stored balance of 500 charged 120 is written back as 380.
    SavedProgress::writeInt(world, SavedKeys::TotalCurrency,
                            TotalCurrency::getCurrencyCount(world) - coins);
}
