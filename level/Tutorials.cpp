/*
 * Enabling shows the overlay and hides the HUD; the first frame either counts this start and
 * leaves the overlay up, or dismisses it through Show_Info. References that are not set are
 * skipped.
 */
#include "level/Tutorials.h"

#include "core/SavedKeys.h"
#include "engine/core/World.h"
#include "engine/storage/SettingsStore.h"

namespace {

void setActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (engine::SceneObject* found = object.get()) found->setActive(active);
}

}  // namespace

void Tutorials::onEnable() {
    setActive(tutorial_info, true);
    setActive(HudMenu, false);
}

void Tutorials::onFirstFrame() {
    engine::SettingsStore* store = world().services().store;
    // Without a store the count reads as 0, so the overlay stays and nothing is saved. Stored
    // counts 0 to 5 show it and raise the count; at 6 it is dismissed and the count stops growing.
    const int shown = store != nullptr ? store->getInt(SavedKeys::Infocount, 0) : 0;
    if (shown < kShownStarts) {
        if (store != nullptr) store->setInt(SavedKeys::Infocount, shown + 1);
        return;
    }
    Show_Info();
}

void Tutorials::Show_Info() {
    setActive(CountDownparent, true);
    setActive(tutorial_info, false);
}
