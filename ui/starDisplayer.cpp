/*
 * Turns the rating saved for the parent button into lit star objects, then shows or hides the row
 * by the button's interactable flag, so this object must sit directly under the button.
 */
#include "ui/starDisplayer.h"

#include <algorithm>

#include "core/SavedKeys.h"
#include "core/SavedProgress.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Selectable.h"

void starDisplayer::onFirstFrame() { Init(); }

void starDisplayer::Init() {
    for (const auto& star : stars) {
        // Clearing first lets Init run again without leaving stars from a higher rating lit.
        if (star) star->setActive(false);
    }
    engine::Transform* parent = transform().parent();
    if (parent == nullptr) return;
    engine::SceneObject& button = parent->object();
    playerPrefs = SavedKeys::levelKey(button.name());
    startoDisplay = SavedProgress::readInt(world(), playerPrefs);
    // A stored value outside 0..3 (never written by the game) shows what fits.
    const int32_t shown = std::clamp(startoDisplay, 0, static_cast<int32_t>(stars.size()));
    for (int32_t i = 0; i < shown; ++i) {
        if (stars[static_cast<size_t>(i)]) stars[static_cast<size_t>(i)]->setActive(true);
    }
    // The flag is read once per Init, and a button with no Selectable counts as locked.
    const auto* selectable = button.component<engine::Selectable>();
    const bool unlocked = selectable != nullptr && selectable->interactable;
    if (engine::Transform* unfilled = parent->find("Unfilled Stars"))
        unfilled->object().setActive(unlocked);
    object().setActive(unlocked);
}
