/*
 * Listens to the shared button event while enabled and turns a press with a matching name into
 * page changes. Pages are scene objects switched on and off, so the open page is read from their
 * active flags, not kept in a variable. An ordered table of from/to pairs drives the step back.
 */
#include "menus/BackButton.h"

#include "core/ZorEvents.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "menus/ZorButton.h"
#include "sdk/AdsMgr.h"

namespace {

// An unset reference counts as hidden, so its row in the step table is passed over.
bool shown(const engine::Ref<engine::SceneObject>& panel) {
    const engine::SceneObject* object = panel.get();
    return object != nullptr && object->activeSelf();
}

void setShown(const engine::Ref<engine::SceneObject>& panel, bool value) {
    if (engine::SceneObject* object = panel.get()) object->setActive(value);
}

}  // namespace

void BackButton::onEnable() { ZorButton::buttonDown.subscribe<&BackButton::OnButtonClick>(*this); }

void BackButton::onDisable() {
    ZorButton::buttonDown.unsubscribe<&BackButton::OnButtonClick>(*this);
}

void BackButton::onFirstFrame() {
    switch (ZorEvents::mainMenuMode) {
        case MainMenuMode::NormalMode:
            setShown(MainMenu, true);
            break;
        case MainMenuMode::LevelMode:
            setShown(MainMenu, false);
            setShown(LevelType, true);
            break;
        case MainMenuMode::CarSelectionMode:
            break;
    }
}

void BackButton::OnButtonClick(const Sender& sender) {
    if (sender.textContains(backButtoName)) OnBackButtonPress();
}

void BackButton::OnBackButtonPress() {
    if (AdsMgr* ads = AdsMgr::ins(world())) ads->RequestNativeInterstitialAd2({});
    // Each step sees what the ones before it changed: a level page steps back to
    // the world choice, and the world choice on to the showroom.
    const struct {
        const engine::Ref<engine::SceneObject>& from;
        const engine::Ref<engine::SceneObject>& to;
    } steps[] = {
        {LevelPort, LevelType},       {InAppMenu, MainMenu},       {LevelDesert, LevelType},
        {CreditMenu, MainMenu},       {PlayerSelection, MainMenu}, {FreeCoins, MainMenu},
        {LevelType, PlayerSelection},
    };
    // The PlayerSelection row stands before the LevelType row, so a press that arrives at the
    // showroom stops there instead of running on to the main menu in the same loop.
    for (const auto& step : steps) {
        if (!shown(step.from)) continue;
        setShown(step.from, false);
        setShown(step.to, true);
    }
}
