/*
 * Compares the stored car index and the showroom's visibility with the last applied pair each
 * frame, and switches models, stand and label when either differs.
 */
#include "menus/CarOnShow.h"

#include "core/SavedKeys.h"
#include "core/SavedProgress.h"

void CarOnShow::onEnable() {
    // No car has index -1, so a stored 2, say, counts as new on the next frame and everything is
    // applied again.
    shown = -1;
    wasOnShow = false;
}

void CarOnShow::onFrame() {
    const int index = SavedProgress::readInt(world(), SavedKeys::PlayerIndex);
    const engine::SceneObject* panel = showroom.get();
    const bool onShow = panel == nullptr || panel->activeInHierarchy();
    if (index != shown || onShow != wasOnShow) show(index, onShow);
}

void CarOnShow::show(int index, bool onShow) {
    shown = index;
    wasOnShow = onShow;
    // Every model is visited, so the car shown before is put away in the same pass.
    for (size_t i = 0; i < cars.size(); ++i) {
        if (engine::SceneObject* car = cars[i].get())
            car->setActive(onShow && static_cast<int>(i) == index);
    }
    for (const auto& part : stand) {
        if (engine::SceneObject* piece = part.get()) piece->setActive(onShow);
    }
    const bool named = index >= 0 && index < static_cast<int>(names.size());
    if (engine::Text* text = label.get())
        text->setText(named ? names[static_cast<size_t>(index)] : std::string());
}
