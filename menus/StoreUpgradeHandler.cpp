/*
 * Sells one item's steps and paints its state from the saved step count. Enabling subscribes to
 * button presses and repaints; a matching press compares the next price with the balance and
 * either opens the dialog or charges, stores the count plus one and repaints. Whether the item is
 * complete is read back from the bar's fill, so ShowProgress has to run after each change of the
 * count.
 */
#include "menus/StoreUpgradeHandler.h"

#include <algorithm>

#include "core/SavedKeys.h"
#include "core/SavedProgress.h"
#include "core/TotalCurrency.h"
#include "engine/core/World.h"
#include "menus/ShopPurse.h"
#include "menus/ZorButton.h"

namespace {
void show(const engine::Ref<engine::SceneObject>& object, bool visible) {
    if (engine::SceneObject* found = object.get()) found->setActive(visible);
}

// Entry k of a list, k clamped to the list, so an item whose store holds more
// steps than its lists (or a list left short) still reads its last entry.
template <class T>
T clampedEntry(const std::vector<T>& list, int32_t k) {
    if (list.empty()) return T{};
    const auto last = static_cast<int32_t>(list.size()) - 1;
    return list[static_cast<size_t>(std::clamp(k, 0, last))];
}
}  // namespace

void StoreUpgradeHandler::onEnable() {
    ZorButton::buttonDown.subscribe<&StoreUpgradeHandler::OnButtonDown>(*this);
    ShowProgress();
}

void StoreUpgradeHandler::onDisable() {
    ZorButton::buttonDown.unsubscribe<&StoreUpgradeHandler::OnButtonDown>(*this);
}

int32_t StoreUpgradeHandler::stepsBought() const {
    return SavedProgress::readInt(world(), SavedKeys::upgradeKey(object().name()));
}

// Without a bar an item is never full, and buying goes on at the last listed price.
bool StoreUpgradeHandler::full() const {
    const engine::Image* bar = ProgressFill.get();
    return bar != nullptr && bar->fillAmount >= 1.0f;
}

void StoreUpgradeHandler::ShowProgress() {
    const int32_t k = stepsBought();
    // With fills {0, 0.5, 1}, one step shows 0.5, two show 1 and complete the item, and a stored 5
    // is clamped to the last entry, also 1.
    if (engine::Image* bar = ProgressFill.get())
        bar->setFillAmount(k == 0 ? 0.0f : clampedEntry(ProgressFillAmount, k));
    if (full()) {
        show(OnCompleteDisableObject, false);
        if (engine::Text* label = onCompleteStringText.get())
            label->setText(stringToWriteOnComplete);
    }
    if (engine::Text* price = CurrentUpgradeCurrency.get())
        price->setText(std::to_string(clampedEntry(purchaseCurrency, k)));
}

void StoreUpgradeHandler::OnButtonDown(const Sender& sender) {
    if (!sender.textContains(BuyButtonName) || full()) return;
    const int32_t k = stepsBought();
    // The steps bought are the index: with prices {100, 200, 300} and one step bought, the next
    // costs 200.
    const int32_t price = clampedEntry(purchaseCurrency, k);
    const TotalCurrency* purse = TotalCurrency::Static(world());
    const int32_t balance =
        purse != nullptr ? purse->totalCurrency : TotalCurrency::getCurrencyCount(world());
    if (balance < price) {
        show(NoCurrenPopUp, true);
        show(DeactivateMenu, false);
        show(backbuttonhandler, false);
        return;
    }
    chargeCoins(world(), price);
    SavedProgress::writeInt(world(), SavedKeys::upgradeKey(object().name()), k + 1);
    ShowProgress();
}
