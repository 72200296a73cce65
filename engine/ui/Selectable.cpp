/*
 * Filters pointer and submit events by the element's state before passing them to the virtual
 * hooks, and derives the tint from that same state. A press sets the pressed flag, which is what
 * later entitles the element to a release. Selection works separately: select() only asks the
 * active event system, while handleSelect and handleDeselect record what is shown and run their
 * hooks without checking acceptsInput.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Interface.h"

namespace engine {

void Selectable::setInteractable(bool value) {
    interactable = value;
    if (!value) pressed = false;
}

// Does nothing when there is no interface service or no active event system.
void Selectable::select() {
    Interface* ui = world().services().ui;
    EventSystem* events = ui != nullptr ? ui->activeEventSystem() : nullptr;
    if (events != nullptr) events->setSelected(&object());
}

void Selectable::handlePointerDown(const PointerEvent& event) {
    if (!acceptsInput()) return;
    pressed = true;
    onPointerDown(event);
}

void Selectable::handlePointerUp(const PointerEvent& event) {
    // A selectable switched off while held still hears the release it is owed.
    if (!pressed) return;
    // Cleared before the hook runs, so isPressed() is already false inside onPointerUp.
    pressed = false;
    onPointerUp(event);
}

void Selectable::handlePointerClick(const PointerEvent& event) {
    if (acceptsInput()) onPointerClick(event);
}

void Selectable::handleSubmit() {
    if (acceptsInput()) onSubmit();
}

void Selectable::handleSelect(bool shown) {
    selectionShown = shown;
    onSelect();
}

void Selectable::handleDeselect() {
    selectionShown = false;
    onDeselect();
}

Graphic* Selectable::target() const {
    if (Graphic* chosen = targetGraphic.get()) return chosen;
    return object().component<Graphic>();
}

// The order sets priority: disabled hides pressed, and pressed hides selected. Only the
// interactable flag picks the disabled tint; isRunning() is not consulted.
Color Selectable::currentTint() const {
    if (!interactable) return disabledColor;
    if (pressed) return pressedColor;
    return selectionShown ? selectedColor : normalColor;
}

void Selectable::onDisable() { pressed = false; }

}  // namespace engine
