#pragma once
// One upgrade item of the store: bought step by step, each step at its own price,
// with a bar that shows how far the item is upgraded. The steps bought are stored
// under the item's object name, which the car reads when it comes into a level.
//
// Every item hears every press of a button whose name holds BuyButtonName, so each
// item's buy button names its item too ("BUY_EngineUpgrade"), or only one item is
// enabled at a time.

#include <cstdint>
#include <string>
#include <vector>

#include "core/Sender.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class StoreUpgradeHandler : public engine::Behaviour {
public:
    void onEnable() override;
    void onDisable() override;

    // Shows the bar and the next step's price for the steps stored.
    void ShowProgress();
    // Handler of every button press; the sender is the button's object name.
    void OnButtonDown(const Sender& sender);

    // Price of the next step, by steps bought; one entry for every step the bar
    // takes to fill.
    std::vector<int32_t> purchaseCurrency;
    // Bar fill after k steps, by k; entry 0 is not used (no steps: an empty bar).
    std::vector<float> ProgressFillAmount;
    engine::Ref<engine::Image> ProgressFill;
    engine::Ref<engine::Text> CurrentUpgradeCurrency;
    std::string BuyButtonName = "BUY";
    engine::Ref<engine::SceneObject> NoCurrenPopUp;
    engine::Ref<engine::SceneObject> backbuttonhandler;  // hidden while the dialog is up
    engine::Ref<engine::SceneObject> DeactivateMenu;     // hidden while the dialog is up
    engine::Ref<engine::SceneObject> OnCompleteDisableObject;
    engine::Ref<engine::Text> onCompleteStringText;
    std::string stringToWriteOnComplete;
    std::string UsageString;  // a note for designers naming the item's key

private:
    int32_t stepsBought() const;
    bool full() const;
};
