#pragma once
// The scene's input event system: turns the pointer and the Enter key into
// presses, clicks and submits on interface elements, and remembers the selected
// element, which the arrow keys, the gamepad's d-pad and its left stick move to
// the nearest pressable element that way on screen. One per scene (the first
// enabled one acts); without one the interface ignores input, as the game's menus
// expect to create it themselves.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class SceneObject;
class Input;
class Interface;
class Selectable;
enum class Direction;

class EventSystem : public Behaviour {
public:
    Ref<SceneObject> firstSelected;  // selected when the event system starts
    // Off where the arrow keys and the stick drive the car (a level's interface):
    // there only the d-pad moves the selection.
    bool drivingKeysMove = true;

    SceneObject* selected() const { return current.get(); }
    // Selects an object (null clears), telling the old and new selectables.
    void setSelected(SceneObject* object);

    // Hands this frame's pointer, Enter key and selection moves to the elements
    // under `ui`'s layout.
    void process(Interface& ui, const Input& input);

    void onFirstFrame() override;
    void onEnable() override;
    void onDisable() override;

private:
    void pointerDown(Interface& ui, const Input& input);
    void pointerUp(Interface& ui, const Input& input);
    void submit();
    void navigate(Interface& ui, Direction direction);
    // With nothing pressable selected (a panel closed under the selection), selects
    // where a key press starts and returns true; false when the selection is usable.
    bool pickStart(Interface& ui);
    void select(SceneObject* object, bool shown);

    Ref<SceneObject> current;
    Ref<SceneObject> pressedObject;
    Vec2 pressPosition{0.0f};
    bool selectionShown = false;  // moved there by keys or a gamepad, not the pointer
};

// The object (the hit one or an ancestor) whose Selectables take a press on
// `hit`; null when there is none below the canvas.
SceneObject* pressReceiver(SceneObject* hit);

}  // namespace engine
