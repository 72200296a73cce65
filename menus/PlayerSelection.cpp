/*
 * Runs the car showroom from two inputs: button releases, which arrive by name on ZorButton's
 * event, and the pointer, which is read each frame for the turntable. Browsing and buying change
 * playerIndex or the stored ownership and then call UpdateInfo, which redraws everything from
 * those two. The text UpdateInfo puts on the select button is also state: OnselectPress reads it
 * back to tell a purchase from a selection. The subscription lasts from onEnable to onDisable.
 */
#include "menus/PlayerSelection.h"

#include <string>

#include "core/SavedKeys.h"
#include "core/SavedProgress.h"
#include "core/TotalCurrency.h"
#include "core/ZorEvents.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Interface.h"
#include "menus/ShopPurse.h"
#include "menus/ZorButton.h"

namespace {
constexpr float kSpinRate = 0.6f;    // share of RotationSpeed the idle turntable turns at
constexpr float kDragRate = 0.2f;    // turn per pixel dragged, as a share of RotationSpeed
// On a screen 1140 pixels wide the band ends at 1140 / 1.14 = 1000.
constexpr float kDragRight = 1.14f;  // the drag band ends at screen width / 1.14

void show(const engine::Ref<engine::SceneObject>& object, bool visible) {
    if (engine::SceneObject* found = object.get()) found->setActive(visible);
}

void write(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* found = label.get()) found->setText(text);
}
}  // namespace

// Starts again at car 0, which UpdateInfo then stores as the selection. Ownership of car 0 is
// written before that call, because on a fresh store the button would otherwise offer it for sale.
void PlayerSelection::onEnable() {
    write(priceText, kFree);
    playerIndex = 0;
    SavedProgress::writeInt(world(), SavedKeys::carOwnershipKey(0), 1);
    UpdateInfo();
    ZorButton::buttonUp.subscribe<&PlayerSelection::OnButtonClick>(*this);
    show(purchasePopUp, false);
    show(InsufficientFundsPopUp, false);
    show(selectionMenu, true);
}

// The event is shared and outlives the showroom, so the handler has to be taken off again.
void PlayerSelection::onDisable() {
    ZorButton::buttonUp.unsubscribe<&PlayerSelection::OnButtonClick>(*this);
}

void PlayerSelection::OnNext() {
    ++playerIndex;
    UpdateInfo();
}

void PlayerSelection::OnPrevious() {
    --playerIndex;
    UpdateInfo();
}

// With three cars, going on from 2 gives 3, which wraps to 0, and going back from 0 gives -1,
// which wraps to 2. With an empty list `last` is -1 and no index is valid, so callers test for
// empty before they use it.
void PlayerSelection::limitBoundsForIndex() {
    const auto last = static_cast<int32_t>(AllPlayers.size()) - 1;
    if (playerIndex > last) playerIndex = 0;
    if (playerIndex < 0) playerIndex = last;
    // Hiding all the cars spares the callers from remembering which one was on show; UpdateInfo
    // then shows the current one.
    for (const players& car : AllPlayers) show(car.playerObject, false);
}

bool PlayerSelection::owned(int32_t index) const {
    return SavedProgress::readInt(world(), SavedKeys::carOwnershipKey(index)) == 1;
}

void PlayerSelection::UpdateInfo() {
    limitBoundsForIndex();
    if (AllPlayers.empty()) return;
    const players& car = AllPlayers[static_cast<size_t>(playerIndex)];
    const std::string price = std::to_string(car.price);
    write(priceText, price);
    write(popUpPriceText, "是否想花费 " + price + "购买这辆车子");
    // The shorter list sets the limit: labels beyond the car's own entries keep the text of the
    // car shown before.
    for (size_t i = 0; i < infoTexts.size() && i < car.info.size(); ++i)
        write(infoTexts[i], car.info[i]);
    for (size_t i = 0; i < fillImages.size() && i < car.percentage.size(); ++i) {
        if (engine::Image* bar = fillImages[i].get()) bar->setFillAmount(car.percentage[i]);
    }
    // OnselectPress looks for kBuy in the button's text. kOwned contains kBuy, so it may go on the
    // price label but not on this button.
    if (owned(playerIndex)) {
        write(selectButtonText, kSelect);
        write(priceText, kOwned);
    } else {
        write(selectButtonText, kBuy);
    }
    // Comes after the ownership branch so that car 0 reads as free instead of owned.
    if (playerIndex == 0) write(priceText, kFree);
    show(car.playerObject, true);
    SavedProgress::writeInt(world(), SavedKeys::PlayerIndex, playerIndex);
    ZorEvents::ZorTweenCall.raise("punchUI");
}

// The event carries releases from other buttons too: a sender without text, or with a name not
// listed here, is ignored.
void PlayerSelection::OnButtonClick(const Sender& sender) {
    const auto name = sender.text();
    if (!name) return;
    if (*name == "Select") {
        OnselectPress();
    } else if (*name == "Next") {
        OnNext();
    } else if (*name == "Previous") {
        OnPrevious();
    } else if (*name == "Ok") {
        closeDialog(InsufficientFundsPopUp);
    } else if (*name == "Yes") {
        onPlayerConfirmation();
        closeDialog(purchasePopUp);
    } else if (*name == "No") {
        closeDialog(purchasePopUp);
    }
}

void PlayerSelection::OnSubmit(engine::SceneObject* selected) {
    if (selected != nullptr) OnButtonClick(std::string_view(selected->name()));
}

void PlayerSelection::closeDialog(const engine::Ref<engine::SceneObject>& dialog) {
    show(dialog, false);
    show(selectionMenu, true);
}

// A missing label counts as not for sale, so the showroom then goes on to the next menu without a
// purchase.
void PlayerSelection::OnselectPress() {
    const engine::Text* label = selectButtonText.get();
    const bool forSale = label != nullptr && label->text.find(kBuy) != std::string::npos;
    if (!forSale) {
        object().setActive(false);
        show(NextMenuObject, true);
        return;
    }
    if (AllPlayers.empty()) return;
    const int32_t price = AllPlayers[static_cast<size_t>(playerIndex)].price;
    // A balance equal to the price is enough: 500 coins buy a car that costs 500.
    const bool affordable = TotalCurrency::getCurrencyCount(world()) >= price;
    show(affordable ? purchasePopUp : InsufficientFundsPopUp, true);
    show(selectionMenu, false);
}

// Ownership is stored before UpdateInfo reads it, so the button changes to kSelect and the next
// press goes on with the car instead of selling it again.
void PlayerSelection::onPlayerConfirmation() {
    if (AllPlayers.empty()) return;
    SavedProgress::writeInt(world(), SavedKeys::carOwnershipKey(playerIndex), 1);
    chargeCoins(world(), AllPlayers[static_cast<size_t>(playerIndex)].price);
    UpdateInfo();
}

// A press stops the idle spin and sets the starting point of a drag; a release lets the spin
// resume. This bookkeeping is done before the turntable is looked up, so it also runs without one.
void PlayerSelection::onFrame() {
    const engine::Input* input = world().services().input;
    if (input == nullptr) return;
    if (input->pointerDown()) {
        canRotate = false;
        startMousePosX = input->pointerPosition().x;
    }
    if (input->pointerUp()) canRotate = true;
    engine::SceneObject* turntable = RotationTransform.get();
    if (turntable == nullptr) return;
    const float frame = world().time().frameDelta;
    if (canRotate) {
        // A RotationSpeed of 50 on an axis idles at 50 * 0.6 = 30 degrees per second, in the
        // negative direction.
        turntable->transform().rotate(-RotationSpeed * frame * kSpinRate);
        return;
    }
    // Only a held pointer drags: a pointer resting where the last press left it
    // would otherwise swing the turntable by its distance from zero on the first frame.
    const engine::Interface* ui = world().services().ui;
    if (ui == nullptr || !input->pointerHeld()) return;
    // The band leaves the browse buttons at the screen's edges to their presses.
    const int width = static_cast<int>(ui->screenSize().x);
    const float pointerX = input->pointerPosition().x;
    // At a width of 1140 the integer division gives 142, so only positions between 142 and 1000
    // drag, with both ends excluded.
    if (pointerX <= static_cast<float>(width / 8) ||
        pointerX >= static_cast<float>(width) / kDragRight) {
        return;
    }
    // The turn is scaled by frame time as well as by pixels. With a speed of 50, a frame of 0.02 s
    // and 10 pixels to the right, it is -50 * 0.02 * -10 * 0.2 = 2 degrees.
    turntable->transform().rotate(-RotationSpeed * frame * (startMousePosX - pointerX) * kDragRate);
    // Moving the start along makes each step count only the movement since the last one. It is not
    // moved outside the band, so a drag that comes back in turns by the whole distance at once.
    startMousePosX = pointerX;
}
