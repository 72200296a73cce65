/*
 * Counts how often its object is enabled; the fourth time takes the count to 4, past the limit of
 * 3, and swaps the two menus.
 */
#include "menus/NitrousRecomendatation.h"

void NitrousRecomendatation::onEnable() {
    ++EnableCount;
    if (EnableCount <= kCrashesBeforeOffer) return;
    if (engine::SceneObject* offer = NitrousBuyMenu.get()) offer->setActive(true);
    if (engine::SceneObject* failMenu = GameFailmenu.get()) failMenu->setActive(false);
}
