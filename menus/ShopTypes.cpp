/*
 * Makes the shop's types known to scene files: the car showroom and its car entries, the upgrade
 * handler and the two nitrous behaviours. Each chain ties a type's name to the fields a scene can
 * fill and the methods it can call by name. What is not bound stays under the control of the code,
 * such as the showroom's button handler and the nitrous constants. A new field or bound call needs
 * a line here as well as its declaration.
 */
#include "menus/ShopTypes.h"

#include "engine/core/RegistryBuilder.h"
#include "menus/NitrousPurchase.h"
#include "menus/NitrousRecomendatation.h"
#include "menus/PlayerSelection.h"
#include "menus/StoreUpgradeHandler.h"
#include "menus/players.h"
#include "menus/test.h"

void registerShopTypes(engine::TypeRegistry& registry) {
    using engine::registerType;

    // One entry of PlayerSelection's AllPlayers list. `info` and `percentage` are matched by
    // position with the showroom's infoTexts and fillImages, so their order in the scene decides
    // which label or bar shows which value.
    registerType<players>(registry, "players")
        .field("playerObject", &players::playerObject)
        .field("price", &players::price)
        .field("info", &players::info)
        .field("percentage", &players::percentage);

    // Some of these fields are working state as well as scene data. A scene's playerIndex does not
    // last, because onEnable sets it to 0, and startMousePosX is replaced at the next press.
    // canRotate does matter at the start: it decides whether the turntable spins before the first
    // press. OnButtonClick is not bound by name because onEnable subscribes it to the button
    // event; OnSubmit is bound and leads to the same handler.
    registerType<PlayerSelection>(registry, "PlayerSelection")
        .field("AllPlayers", &PlayerSelection::AllPlayers)
        .field("RotationTransform", &PlayerSelection::RotationTransform)
        .field("RotationSpeed", &PlayerSelection::RotationSpeed)
        .field("infoTexts", &PlayerSelection::infoTexts)
        .field("fillImages", &PlayerSelection::fillImages)
        .field("priceText", &PlayerSelection::priceText)
        .field("playerIndex", &PlayerSelection::playerIndex)
        .field("selectButtonText", &PlayerSelection::selectButtonText)
        .field("popUpPriceText", &PlayerSelection::popUpPriceText)
        .field("NextMenuObject", &PlayerSelection::NextMenuObject)
        .field("selectionMenu", &PlayerSelection::selectionMenu)
        .field("purchasePopUp", &PlayerSelection::purchasePopUp)
        .field("InsufficientFundsPopUp", &PlayerSelection::InsufficientFundsPopUp)
        .field("canRotate", &PlayerSelection::canRotate)
        .field("startMousePosX", &PlayerSelection::startMousePosX)
        .method("OnNext", &PlayerSelection::OnNext)
        .method("OnPrevious", &PlayerSelection::OnPrevious)
        .method("OnselectPress", &PlayerSelection::OnselectPress)
        .method("onPlayerConfirmation", &PlayerSelection::onPlayerConfirmation)
        .method("UpdateInfo", &PlayerSelection::UpdateInfo)
        .method("limitBoundsForIndex", &PlayerSelection::limitBoundsForIndex)
        .method("OnSubmit", &PlayerSelection::OnSubmit);

    // ShowProgress is the only method a scene can call on this type by name; the rest of the chain
    // is scene data.
    registerType<StoreUpgradeHandler>(registry, "StoreUpgradeHandler")
        .field("purchaseCurrency", &StoreUpgradeHandler::purchaseCurrency)
        .field("ProgressFillAmount", &StoreUpgradeHandler::ProgressFillAmount)
        .field("ProgressFill", &StoreUpgradeHandler::ProgressFill)
        .field("CurrentUpgradeCurrency", &StoreUpgradeHandler::CurrentUpgradeCurrency)
        .field("BuyButtonName", &StoreUpgradeHandler::BuyButtonName)
        .field("NoCurrenPopUp", &StoreUpgradeHandler::NoCurrenPopUp)
        .field("backbuttonhandler", &StoreUpgradeHandler::backbuttonhandler)
        .field("DeactivateMenu", &StoreUpgradeHandler::DeactivateMenu)
        .field("OnCompleteDisableObject", &StoreUpgradeHandler::OnCompleteDisableObject)
        .field("onCompleteStringText", &StoreUpgradeHandler::onCompleteStringText)
        .field("stringToWriteOnComplete", &StoreUpgradeHandler::stringToWriteOnComplete)
        .field("UsageString", &StoreUpgradeHandler::UsageString)
        .method("ShowProgress", &StoreUpgradeHandler::ShowProgress);

    // NitrousCost can differ from scene to scene, with 100 as the default. The refill amount and
    // the share of the bar per buy are compile-time constants, so a scene can change the price but
    // not what it buys.
    registerType<NitrousPurchase>(registry, "NitrousPurchase")
        .field("NitrousCost", &NitrousPurchase::NitrousCost)
        .field("NitrousFillamount", &NitrousPurchase::NitrousFillamount)
        .field("NitrousFillImage", &NitrousPurchase::NitrousFillImage)
        .field("FullyCharged", &NitrousPurchase::FullyCharged)
        .method("OnButtonClick", &NitrousPurchase::OnButtonClick)
        .method("showProgress", &NitrousPurchase::showProgress);

    // Binding EnableCount lets a scene start the count above 0: with 3 stored, the first opening
    // already makes it 4 and brings up the offer.
    registerType<NitrousRecomendatation>(registry, "NitrousRecomendatation")
        .field("NitrousBuyMenu", &NitrousRecomendatation::NitrousBuyMenu)
        .field("GameFailmenu", &NitrousRecomendatation::GameFailmenu)
        .field("EnableCount", &NitrousRecomendatation::EnableCount);

    // Bound by name only, so a scene can attach it but has no fields to set or methods to call
    // through the registry.
    registerType<test>(registry, "test");
}
