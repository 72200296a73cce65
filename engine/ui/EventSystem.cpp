#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <limits>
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
        if (part->as<Selectable>() != nullptr) return true;
    }
    return false;
}

bool acceptsInput(const SceneObject& object) {
    for (const auto& part : object.components()) {
        const auto* selectable = part->as<Selectable>();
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

// The middle of an element's rectangle, screen pixels.
Vec2 centreOf(const Rect& rect) {
    return Vec2{rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
}

// The screen direction of a move; y grows downwards on screen.
Vec2 screenVector(Direction direction) {
    switch (direction) {
        case Direction::Left:
            return Vec2{-1.0f, 0.0f};
        case Direction::Right:
            return Vec2{1.0f, 0.0f};
        case Direction::Up:
            return Vec2{0.0f, -1.0f};
        case Direction::Down:
            return Vec2{0.0f, 1.0f};
        case Direction::None:
            break;
    }
    return Vec2{0.0f};
}

struct Candidate {
    SceneObject* object;
    Vec2 centre;
};

// The laid-out elements a press would reach now, each once.
std::vector<Candidate> pressableElements(const Interface& ui) {
    std::vector<Candidate> found;
    for (const LaidOutElement& element : ui.elements()) {
        SceneObject* object = element.object.get();
        if (object == nullptr || !object->activeInHierarchy() || !acceptsInput(*object)) continue;
        const bool seen = std::any_of(found.begin(), found.end(),
                                      [&](const Candidate& c) { return c.object == object; });
        if (!seen) found.push_back({object, centreOf(element.rect)});
    }
    return found;
}

// The element nearest to `from` that way: mostly along the move and close, as a
// player reads a menu (a far one straight ahead loses to a near one slightly off).
SceneObject* nearestTowards(const std::vector<Candidate>& elements, const SceneObject* current,
                            Vec2 from, Vec2 way) {
    SceneObject* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (const Candidate& candidate : elements) {
        if (candidate.object == current) continue;
        const Vec2 offset = candidate.centre - from;
        const float along = glm::dot(offset, way);
        if (along <= 0.0f) continue;
        const float score = glm::dot(offset, offset) / along;
        if (score < bestScore) {
            bestScore = score;
            best = candidate.object;
        }
    }
    return best;
}

// The topmost element, the leftmost of those in the same row.
SceneObject* topLeft(const std::vector<Candidate>& elements) {
    const Candidate* best = nullptr;
    for (const Candidate& candidate : elements) {
        if (best == nullptr || candidate.centre.y < best->centre.y - 0.5f ||
            (candidate.centre.y <= best->centre.y + 0.5f && candidate.centre.x < best->centre.x))
            best = &candidate;
    }
    return best != nullptr ? best->object : nullptr;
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

void EventSystem::setSelected(SceneObject* object) { select(object, selectionShown); }

void EventSystem::select(SceneObject* object, bool shown) {
    selectionShown = shown;
    SceneObject* previous = current.get();
    if (previous == object) {
        if (object != nullptr)
            forEachSelectable(*object, [&](Selectable& s) { s.showSelection(shown); });
        return;
    }
    current = object;
    if (previous != nullptr)
        forEachSelectable(*previous, [](Selectable& s) { s.handleDeselect(); });
    if (object != nullptr)
        forEachSelectable(*object, [&](Selectable& s) { s.handleSelect(shown); });
}

void EventSystem::process(Interface& ui, const Input& input) {
    if (input.pointerDown()) pointerDown(ui, input);
    if (input.pointerUp()) pointerUp(ui, input);
    const bool moveAllowed = drivingKeysMove || input.navigationFromPad();
    if (input.navigation() != Direction::None && moveAllowed) navigate(ui, input.navigation());
    // Enter on a selection that went away with its panel only shows where it starts.
    if (input.keyDown(Key::Enter) && !pickStart(ui)) submit();
}

bool EventSystem::pickStart(Interface& ui) {
    const std::vector<Candidate> elements = pressableElements(ui);
    SceneObject* from = current.get();
    const auto usable = [&](const SceneObject* object) {
        return std::any_of(elements.begin(), elements.end(),
                           [&](const Candidate& c) { return c.object == object; });
    };
    if (from != nullptr && usable(from)) return false;
    SceneObject* start = firstSelected.get();
    SceneObject* chosen = usable(start) ? start : topLeft(elements);
    if (chosen != nullptr) select(chosen, true);
    return true;
}

void EventSystem::navigate(Interface& ui, Direction direction) {
    // Nothing pressable selected: the first move only picks where to start.
    if (pickStart(ui)) return;
    const std::vector<Candidate> elements = pressableElements(ui);
    SceneObject* from = current.get();
    const auto at = std::find_if(elements.begin(), elements.end(),
                                 [&](const Candidate& c) { return c.object == from; });
    // A selection the player cannot see yet (made by the pointer or on the first
    // frame) is first shown where it is.
    if (!selectionShown) {
        select(from, true);
        return;
    }
    SceneObject* next = nearestTowards(elements, from, at->centre, screenVector(direction));
    select(next != nullptr ? next : from, true);
}

void EventSystem::pointerDown(Interface& ui, const Input& input) {
    pressPosition = input.pointerPosition();
    // The topmost element under the pointer takes the press; one that is not
    // interactable swallows it, so nothing below reacts through it.
    SceneObject* receiver = pressReceiver(ui.hitTest(pressPosition));
    if (receiver == nullptr || !acceptsInput(*receiver)) {
        pressedObject = nullptr;
        select(nullptr, false);
        return;
    }
    pressedObject = receiver;
    select(receiver, false);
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
