/*
 * Binds each ad placement class to a type name in the registry, along with the fields and methods
 * to be reached by name. The strings stand apart from the C++ identifiers: a member can be renamed
 * in code while its string stays, but changing a string cuts off whatever still uses the old one.
 */
#include "sdk/AdPlacementTypes.h"

#include "engine/core/RegistryBuilder.h"
#include "sdk/PatchAd.h"
#include "sdk/WatchVideo.h"
#include "sdk/WatchVideoToGetcoins.h"
#include "sdk/onEnableAd.h"
#include "sdk/setFirstSelectedObject.h"

void registerAdPlacementTypes(engine::TypeRegistry& registry) {
    engine::registerType<PatchAd>(registry, "PatchAd")
        .field("IsShowInster", &PatchAd::IsShowInster);
    engine::registerType<setFirstSelectedObject>(registry, "setFirstSelectedObject")
        .field("objectToSelect", &setFirstSelectedObject::objectToSelect)
        .method("AddGold", &setFirstSelectedObject::AddGold)
        .method("showPri", &setFirstSelectedObject::showPri);
    // Registered by type name alone, with no fields or methods.
    engine::registerType<onEnableAd>(registry, "onEnableAd");
    engine::registerType<WatchVideo>(registry, "WatchVideo")
        .field("fillmage", &WatchVideo::fillmage)
        .field("CounterText", &WatchVideo::CounterText)
        .field("gameEnd", &WatchVideo::gameEnd)
        .field("WatchVideoMenu", &WatchVideo::WatchVideoMenu)
        .field("HUD", &WatchVideo::HUD)
        .field("timeCounter", &WatchVideo::timeCounter)
        .field("fromValue", &WatchVideo::fromValue)
        .field("counter", &WatchVideo::counter)
        .method("ShowVideo", &WatchVideo::ShowVideo)
        .method("PlayerRestart", &WatchVideo::PlayerRestart);
    // ShowVideo is also a method name of WatchVideo; the two don't clash, since each is registered
    // on its own type.
    engine::registerType<WatchVideoToGetcoins>(registry, "WatchVideoToGetcoins")
        .field("CurrencyCountToAward", &WatchVideoToGetcoins::CurrencyCountToAward)
        .field("AvailableBtn", &WatchVideoToGetcoins::AvailableBtn)
        .field("NotAvailablebtn", &WatchVideoToGetcoins::NotAvailablebtn)
        .method("ShowVideo", &WatchVideoToGetcoins::ShowVideo);
}
