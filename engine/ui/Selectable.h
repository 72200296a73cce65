#pragma once
// An interface element the player can press and select. The event system calls
// the handle* functions; game buttons override the virtual on* hooks (and call
// Selectable::onDisable when overriding onDisable). A press reaches only an
// interactable, enabled selectable on an active object; its tint (normal,
// selected, pressed, disabled) colours the target graphic, by default the
// object's own Image.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvent.h"

namespace engine {

class Graphic;

class Selectable : public Behaviour {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;  // empty: the first Graphic on this object
    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    // The event system's selected element, which Enter submits and the arrows move.
    Color selectedColor{1.0f, 0.92f, 0.55f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // Switching off also drops a press in progress.
    void setInteractable(bool value);
    // Interactable, enabled and on an active object: presses reach it.
    bool acceptsInput() const { return interactable && isRunning(); }
    bool isPressed() const { return pressed; }
    // Whether this element wears the selected tint: it is the event system's
    // selection and the player moved it there with the keys or a gamepad.
    bool showsSelection() const { return selectionShown; }

    // Makes this the event system's selected object (Enter submits it).
    void select();

    // Hooks for game buttons. The pointer went down on this element.
    virtual void onPointerDown(const PointerEvent& /*event*/) {}
    // The pointer that went down on this element came up (anywhere).
    virtual void onPointerUp(const PointerEvent& /*event*/) {}
    // Down and up on this same element.
    virtual void onPointerClick(const PointerEvent& /*event*/) {}
    // Enter pressed while this element is selected.
    virtual void onSubmit() {}
    // This element became, or stopped being, the event system's selected one.
    virtual void onSelect() {}
    virtual void onDeselect() {}

    // Called by the event system: check the state, then call the hooks above.
    void handlePointerDown(const PointerEvent& event);
    void handlePointerUp(const PointerEvent& event);
    void handlePointerClick(const PointerEvent& event);
    void handleSubmit();
    void handleSelect(bool shown);
    void handleDeselect();
    void showSelection(bool shown) { selectionShown = shown; }

    // The graphic this selectable tints, and the tint of its present state.
    Graphic* target() const;
    Color currentTint() const;

    void onDisable() override;

private:
    bool pressed = false;
    bool selectionShown = false;
};

}  // namespace engine
