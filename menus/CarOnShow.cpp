#include "menus/CarOnShow.h"

#include "core/SavedKeys.h"
#include "core/SavedProgress.h"

void CarOnShow::onEnable() { shown = -1; }

void CarOnShow::onFrame() {
    const int index = SavedProgress::readInt(world(), SavedKeys::PlayerIndex);
    if (index != shown) show(index);
}

void CarOnShow::show(int index) {
    shown = index;
    for (size_t i = 0; i < cars.size(); ++i) {
        if (engine::SceneObject* car = cars[i].get()) car->setActive(static_cast<int>(i) == index);
    }
    const bool named = index >= 0 && index < static_cast<int>(names.size());
    if (engine::Text* text = label.get())
        text->setText(named ? names[static_cast<size_t>(index)] : std::string());
}
