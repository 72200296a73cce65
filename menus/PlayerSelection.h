#pragma once
// The car showroom: browse the cars (round and round), read their stats and price,
// buy one with coins behind a confirmation, or select an owned one for the next
// level. The car on show is the stored selection at every step, owned or not, so a
// level always spawns the car last looked at. The turntable spins by itself until
// the player drags it.

#include <cstdint>
#include <vector>

#include "core/Sender.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/players.h"

class PlayerSelection : public engine::Behaviour {
public:
    void onEnable() override;
    void onDisable() override;
    void onFrame() override;

    void OnNext();
    void OnPrevious();
    // The main button: buy the car on show (a dialog either way) or go on with it.
    void OnselectPress();
    // The purchase dialog's yes: the car is bought; the balance was tested when the
    // dialog opened.
    void onPlayerConfirmation();
    // Shows the car at playerIndex with its stats, price and button, and stores it as
    // the selection.
    void UpdateInfo();
    // Wraps playerIndex round the car list and hides every car.
    void limitBoundsForIndex();
    // Handler of every button release; the sender is the button's object name.
    void OnButtonClick(const Sender& sender);
    // A submit on the selected control acts as a release of that button.
    void OnSubmit(engine::SceneObject* selected);

    // Texts of the showroom.
    static constexpr const char* kFree = "免费";
    static constexpr const char* kOwned = "已购买";
    static constexpr const char* kBuy = "购买";
    static constexpr const char* kSelect = "选择";

    std::vector<players> AllPlayers;                     // index 0 is free and always owned
    engine::Ref<engine::SceneObject> RotationTransform;  // the turntable; may be absent
    engine::Vec3 RotationSpeed{0.0f};                    // degrees per second per axis
    std::vector<engine::Ref<engine::Text>> infoTexts;
    std::vector<engine::Ref<engine::Image>> fillImages;
    engine::Ref<engine::Text> priceText;
    int32_t playerIndex = 0;
    engine::Ref<engine::Text> selectButtonText;
    engine::Ref<engine::Text> popUpPriceText;
    engine::Ref<engine::SceneObject> NextMenuObject;
    engine::Ref<engine::SceneObject> selectionMenu;
    engine::Ref<engine::SceneObject> purchasePopUp;
    engine::Ref<engine::SceneObject> InsufficientFundsPopUp;
    bool canRotate = false;
    float startMousePosX = 0.0f;  // pointer x at the last drag step, pixels

private:
    // Hides `dialog` (may be null) and brings the showroom controls back.
    void closeDialog(const engine::Ref<engine::SceneObject>& dialog);
    void spinTurntable();
    bool owned(int32_t index) const;
};
