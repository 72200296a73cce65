/*
 * Reads the stored car index each frame and touches the label only when it has changed.
 */
#include "menus/CarNames.h"

#include "core/SavedKeys.h"
#include "core/SavedProgress.h"

void CarNames::onFrame() {
    engine::Text* text = label.get();
    if (text == nullptr || names.empty()) return;
    const int index = SavedProgress::readInt(world(), SavedKeys::PlayerIndex);
    if (index == shown) return;
    shown = index;
    // An index outside the list blanks the label.
    const bool known = index >= 0 && index < static_cast<int>(names.size());
    text->setText(known ? names[static_cast<size_t>(index)] : std::string());
}
