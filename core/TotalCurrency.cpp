/*
 * Keeps the coin balance in saved progress, not in the object: a change reads the stored number,
 * writes the bounded result back, then refreshes the member and label from storage. Enabling a
 * purse takes the live flag from the others, and the static lookup goes by that flag. Each frame
 * the developer keys may also change the balance.
 */
#include "core/TotalCurrency.h"

#include <algorithm>
#include <limits>
#include <string>

#include "core/SavedKeys.h"
#include "core/SavedProgress.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"

TotalCurrency* TotalCurrency::Static(const engine::World& world) {
    for (TotalCurrency* purse : world.findComponents<TotalCurrency>(false)) {
        if (purse->isStatic && purse->isRunning()) return purse;
    }
    return nullptr;
}

int32_t TotalCurrency::getCurrencyCount(const engine::World& world) {
    return SavedProgress::readInt(world, SavedKeys::TotalCurrency);
}

void TotalCurrency::onEnable() {
    // This purse is among those found, so the flag has to be set after the loop; set before it,
    // the loop would clear it again.
    for (TotalCurrency* other : world().findComponents<TotalCurrency>(true))
        other->isStatic = false;
    isStatic = true;
    // Replaces whatever time scale was in force, such as 0 left by a pause.
    world().setTimeScale(1.0f);
    UpdateCurrency();
}

void TotalCurrency::onDisable() { isStatic = false; }

void TotalCurrency::onFrame() {
    // The developer keys: a player pressing Q must never lose their progress, so
    // they act only in a developer run.
    const engine::Platform* platform = world().services().platform;
    const engine::Input* input = world().services().input;
    if (platform == nullptr || !platform->developerKeys() || input == nullptr) return;
    if (input->keyDown(engine::Key::P)) AddCurrency(kDeveloperCoins);
    if (input->keyDown(engine::Key::Q)) ClearCurrency();
}

int32_t TotalCurrency::boundedSum(int32_t purse, int64_t amount) {
    // Summed in 64 bits so it cannot wrap: 2147483600 + 100000 gives 2147583600, which the clamp
    // lowers to 2147483647.
    const int64_t sum = int64_t{purse} + amount;
    return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

void TotalCurrency::AddCurrency(int32_t AddingCurrency) {
    SavedProgress::writeInt(world(), SavedKeys::TotalCurrency,
                            boundedSum(getCurrencyCount(world()), AddingCurrency));
    UpdateCurrency();
}

void TotalCurrency::SubtractCurrency(int32_t SubtractingCurrency) {
    // Widened before negating, because -2147483648 has no positive 32-bit counterpart.
    SavedProgress::writeInt(world(), SavedKeys::TotalCurrency,
                            boundedSum(getCurrencyCount(world()), -int64_t{SubtractingCurrency}));
    UpdateCurrency();
}

void TotalCurrency::UpdateCurrency() {
    totalCurrency = getCurrencyCount(world());
    if (engine::Text* label = TotalCurrencytext.get())
        label->setText(std::to_string(totalCurrency));
}

void TotalCurrency::ClearCurrency() {
    SavedProgress::deleteAll(world());
    UpdateCurrency();
}
