/*
 * Overwrites the saved coin total with kCoins on the first frame.
 */
#include "menus/test.h"

#include <spdlog/spdlog.h>

#include "core/SavedKeys.h"
#include "core/SavedProgress.h"

void test::onFirstFrame() {
    SavedProgress::writeInt(world(), SavedKeys::TotalCurrency, kCoins);
    spdlog::info("2232");
}
