/*
 * Chooses the menu scene's opening panel once, on the first frame, from a mode kept in ZorEvents
 * rather than in the scene, so whoever loads the scene sets the mode beforehand.
 */
#include "menus/MainMenuManager.h"

#include <spdlog/spdlog.h>

#include "core/ZorEvents.h"
#include "sdk/AdsMgr.h"

namespace {

// An unassigned reference is skipped, so a scene may leave out a panel.
void setActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (object) object->setActive(active);
}

}  // namespace

void MainMenuManager::onFirstFrame() {
    switch (ZorEvents::mainMenuMode) {
        case MainMenuMode::CarSelectionMode:
            spdlog::info("bbbbbb");
            setActive(carSelection, true);
            setActive(playMenu, false);
            setActive(backButton, true);
            break;
        case MainMenuMode::LevelMode:
            spdlog::info("cccccc");
            setActive(LevelSelection, true);
            setActive(playMenu, false);
            setActive(backButton, true);
            break;
        // The selection panels and the back button are not touched here: they stay as the scene
        // set them.
        case MainMenuMode::NormalMode:
            setActive(playMenu, true);
            break;
    }
}

void MainMenuManager::ShowAds() {
    if (AdsMgr* ads = AdsMgr::ins(world())) ads->RequestNativeInterstitialAd2({});
}
