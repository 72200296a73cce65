#include "engine/ui/EventSystem.h"

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Interface.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {

bool hasSelectable(const SceneObject& object) {
    for (const auto& part : object.components()) {
        if (dynamic_cast<const Selectable*>(part.get()) != nullptr) return true;
    }
    return false;
}

bool acceptsInput(const SceneObject& object) {
    for (const auto& part : object.components()) {
        const auto* selectable = dynamic_cast<const Selectable*>(part.get());
        if (selectable != nullptr && selectable->acceptsInput()) return true;
    }
    return false;
}

// Calls `hook` on every Selectable of the object. They are held by weak handles
// taken first, since a hook may destroy components or the object itself.
template <class Hook>
void forEachSelectable(SceneObject& object, Hook&& hook) {
    std::vector<Ref<Selectable>> selectables;
    for (Selectable* selectable : object.allComponents<Selectable>())
        selectables.emplace_back(selectable);
    for (const Ref<Selectable>& selectable : selectables) {
        if (Selectable* alive = selectable.get()) hook(*alive);
    }
}

}  // namespace

SceneObject* pressReceiver(SceneObject* hit) {
    for (Transform* at = hit != nullptr ? &hit->transform() : nullptr; at != nullptr;
         at = at->parent()) {
        SceneObject& object = at->object();
        if (hasSelectable(object)) return &object;
        if (object.component<Canvas>() != nullptr) return nullptr;
    }
    return nullptr;
}

void EventSystem::setSelected(SceneObject* object) {
    SceneObject* previous = current.get();
    if (previous == object) return;
    current = object;
    if (previous != nullptr) forEachSelectable(*previous, [](Selectable& s) { s.onDeselect(); });
    if (object != nullptr) forEachSelectable(*object, [](Selectable& s) { s.onSelect(); });
}

void EventSystem::process(Interface& ui, const Input& input) {
    if (input.pointerDown()) pointerDown(ui, input);
    if (input.pointerUp()) pointerUp(ui, input);
    if (input.keyDown(Key::Enter)) submit();
}

void EventSystem::pointerDown(Interface& ui, const Input& input) {
    pressPosition = input.pointerPosition();
    // The topmost element under the pointer takes the press; one that is not
    // interactable swallows it, so nothing below reacts through it.
    SceneObject* receiver = pressReceiver(ui.hitTest(pressPosition));
    if (receiver == nullptr || !acceptsInput(*receiver)) {
        pressedObject = nullptr;
        setSelected(nullptr);
        return;
    }
    pressedObject = receiver;
    setSelected(receiver);
    const PointerEvent event{pressPosition, pressPosition, ui.screenSize()};
    forEachSelectable(*receiver, [&](Selectable& s) { s.handlePointerDown(event); });
}

void EventSystem::pointerUp(Interface& ui, const Input& input) {
    SceneObject* pressed = pressedObject.get();
    pressedObject = nullptr;
    if (pressed == nullptr) return;
    const Ref<SceneObject> stillThere = pressed;
    const PointerEvent event{input.pointerPosition(), pressPosition, ui.screenSize()};
    forEachSelectable(*pressed, [&](Selectable& s) { s.handlePointerUp(event); });
    // A click needs the release over the element that was pressed, still shown.
    if (!stillThere || !pressed->activeInHierarchy()) return;
    if (pressReceiver(ui.hitTest(event.position)) != pressed) return;
    forEachSelectable(*pressed, [&](Selectable& s) { s.handlePointerClick(event); });
}

void EventSystem::submit() {
    SceneObject* chosen = current.get();
    if (chosen == nullptr || !chosen->activeInHierarchy()) return;
    forEachSelectable(*chosen, [](Selectable& s) { s.handleSubmit(); });
}

void EventSystem::onFirstFrame() {
    if (current.get() == nullptr && firstSelected.get() != nullptr)
        setSelected(firstSelected.get());
}

void EventSystem::onEnable() {
    if (Interface* ui = world().services().ui) ui->add(*this);
}

void EventSystem::onDisable() {
    if (Interface* ui = world().services().ui) ui->remove(*this);
    // Whatever was held is let go: pedals must not stay down.
    if (SceneObject* pressed = pressedObject.get()) {
        const PointerEvent event{pressPosition, pressPosition, Vec2{0.0f}};
        forEachSelectable(*pressed, [&](Selectable& s) { s.handlePointerUp(event); });
    }
    pressedObject = nullptr;
}

}  // namespace engine
