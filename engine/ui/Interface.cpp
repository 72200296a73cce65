/*
 * Keeps one flat list, laidOut, which layout() rebuilds and both drawing and hit tests read:
 * drawing runs forwards and hit tests backwards, so what is painted last is hit first. layout()
 * sorts the canvases, walks the tree of each running root canvas, then applies the Selectables'
 * tints. frameStart() does this only when there is input and an event system to take it, while
 * render() does it on every call. Canvases and event systems are held as raw pointers, so they
 * must be removed before they are destroyed; laidOut holds weak references that are checked on
 * use.
 */
#include "engine/ui/Interface.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {

// The right and bottom edges are excluded, so neighbours sharing an edge never both match: with x
// 0 and width 100, a point at 100 belongs to the next element.
bool contains(const Rect& r, const Vec2& p) {
    return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height;
}

bool catchesPointer(const SceneObject& object) {
    for (const auto& part : object.components()) {
        if (const auto* graphic = part->as<Graphic>()) {
            if (graphic->raycastTarget && graphic->isRunning()) return true;
        } else if (const auto* selectable = part->as<Selectable>()) {
            if (selectable->isRunning()) return true;
        }
    }
    return false;
}

}  // namespace

// layout() clears the list but keeps its capacity, so up to 256 elements need no further
// allocation.
Interface::Interface(World& w) : world(w) { laidOut.reserve(256); }

Interface::~Interface() { disconnect(); }

void Interface::connect() {
    if (connected) return;
    connected = true;
    world.services().ui = this;
    world.addSystem(*this);
    // Canvases enabled before the interface existed join now.
    for (Canvas* canvas : world.findComponents<Canvas>()) {
        if (canvas->isRunning()) add(*canvas);
    }
    for (EventSystem* events : world.findComponents<EventSystem>()) {
        if (events->isRunning()) add(*events);
    }
}

void Interface::disconnect() {
    // Makes the destructor's call harmless after an explicit disconnect.
    if (!connected) return;
    connected = false;
    world.removeSystem(*this);
    // Another interface may have taken the service slot since; its registration is left alone.
    if (world.services().ui == this) world.services().ui = nullptr;
    canvases.clear();
    drawOrder.clear();
    eventSystems.clear();
    laidOut.clear();
}

void Interface::setScreenSize(int width, int height) {
    headlessWidth = std::max(1, width);
    headlessHeight = std::max(1, height);
}

Vec2 Interface::screenSize() const {
    if (const Renderer* renderer = world.services().renderer)
        return Vec2{static_cast<float>(renderer->screenWidth()),
                    static_cast<float>(renderer->screenHeight())};
    return Vec2{static_cast<float>(headlessWidth), static_cast<float>(headlessHeight)};
}

void Interface::add(Canvas& canvas) {
    // A canvas listed twice would have its elements laid out and drawn twice.
    if (std::find(canvases.begin(), canvases.end(), &canvas) == canvases.end())
        canvases.push_back(&canvas);
}

void Interface::remove(Canvas& canvas) {
    std::erase(canvases, &canvas);
    // drawOrder holds the same raw pointers and is otherwise refreshed only by the next sort.
    std::erase(drawOrder, &canvas);
    // The layout may name objects of the canvas that is going away.
    laidOut.clear();
}

void Interface::add(EventSystem& eventSystem) {
    if (std::find(eventSystems.begin(), eventSystems.end(), &eventSystem) == eventSystems.end())
        eventSystems.push_back(&eventSystem);
}

void Interface::remove(EventSystem& eventSystem) { std::erase(eventSystems, &eventSystem); }

EventSystem* Interface::activeEventSystem() const {
    // When the front one is removed, the next enabled one takes over.
    return eventSystems.empty() ? nullptr : eventSystems.front();
}

void Interface::sortCanvases() {
    // Starting again from enable order each time is what settles ties between equal sorting
    // orders.
    drawOrder.assign(canvases.begin(), canvases.end());
    // Insertion sort: stable, allocation-free, and canvases are few.
    for (size_t i = 1; i < drawOrder.size(); ++i) {
        Canvas* moving = drawOrder[i];
        size_t at = i;
        // The strict comparison keeps equal orders in place: A, B, C with orders 1, 0, 1 become B,
        // A, C.
        while (at > 0 && drawOrder[at - 1]->sortingOrder > moving->sortingOrder) {
            drawOrder[at] = drawOrder[at - 1];
            --at;
        }
        drawOrder[at] = moving;
    }
}

void Interface::layout() {
    laidOut.clear();
    sortCanvases();
    const Vec2 screen = screenSize();
    const Rect whole{0.0f, 0.0f, screen.x, screen.y};
    for (Canvas* canvas : drawOrder) {
        // A nested canvas is reached through its parent's tree in layoutTree(); starting from it
        // here too would list its elements twice.
        if (!canvas->isRunning() || !canvas->isRoot()) continue;
        layoutTree(canvas->object(), whole, canvas->scaleFor(screen), true);
    }
    // Selectables tint their graphics after everything has a place, since a
    // target graphic may sit on another object.
    for (const LaidOutElement& element : laidOut) {
        const SceneObject* object = element.object.get();
        if (object == nullptr) continue;
        for (const auto& part : object->components()) {
            const auto* selectable = part->as<Selectable>();
            if (selectable == nullptr || !selectable->isRunning()) continue;
            // If several Selectables target one graphic, the last in layout order sets its tint.
            if (Graphic* graphic = selectable->target()) graphic->tint = selectable->currentTint();
        }
    }
}

void Interface::layoutTree(SceneObject& object, const Rect& parent, float scale,
                           bool isCanvasRoot) {
    // An inactive object drops its whole subtree, so none of it is drawn or hit.
    if (!object.activeInHierarchy()) return;
    Rect rect = parent;
    float elementScale = scale;
    auto* placement = object.component<Layout>();
    // A root canvas fills the screen whatever its own Layout says; the Layout is only told the
    // resulting rectangle.
    if (!isCanvasRoot && placement != nullptr) {
        rect = placement->placeIn(parent, scale);
        const Vec3 local = object.transform().localScale();
        rect = scaleAboutPivot(rect, placement->pivot, local.x, local.y);
        // The rectangle takes the x and y scales separately, but a single number is passed down,
        // and it follows y: a parent scale of 1.5 with a local scale of (1, 2) gives 3.
        elementScale = scale * local.y;
    }
    if (placement != nullptr) placement->setScreenRect(rect);
    // Added before its children, so they draw over it and are hit before it.
    laidOut.push_back({Ref<SceneObject>(&object), rect, elementScale, catchesPointer(object)});
    // A scaled element scales its children's offsets, sizes and fonts as well.
    for (Transform* child : object.transform().children())
        layoutTree(child->object(), rect, elementScale, false);
}

SceneObject* Interface::hitTest(const Vec2& screenPixel) const {
    for (auto it = laidOut.rbegin(); it != laidOut.rend(); ++it) {
        if (!it->hitTarget || !contains(it->rect, screenPixel)) continue;
        SceneObject* object = it->object.get();
        // An object can be destroyed or switched off after the layout, for instance by a press
        // handler earlier in the same frame; the search then goes on to what lies beneath.
        if (object != nullptr && object->activeInHierarchy()) return object;
    }
    return nullptr;
}

void Interface::warnOnce(std::string_view kind, std::string_view name, std::string_view where) {
    // Compared in place: a wrong name met every frame costs no allocation.
    const bool seen = std::any_of(warned.begin(), warned.end(), [&](const Warned& w) {
        // The place is not compared, so a second object with the same wrong name logs nothing.
        return w.kind == kind && w.name == name;
    });
    if (seen) return;
    warned.push_back({std::string(kind), std::string(name)});
    if (kind == "sprite")
        spdlog::warn("{}: no sprite named '{}'; drawing a rectangle", where, name);
    else if (kind == "picture")
        spdlog::warn("{}: the picture file '{}' cannot be read; drawing a rectangle", where, name);
    else if (kind == "font")
        spdlog::warn("{}: no font named '{}'; using the automatic font", where, name);
    else
        spdlog::warn("{}: {} '{}'; using the automatic font", where, kind, name);
}

void Interface::frameStart() {
    Input* input = world.services().input;
    if (input == nullptr) return;
    const bool anything = input->pointerDown() || input->pointerUp() ||
                          input->keyDown(Key::Enter) || input->navigation() != Direction::None;
    // Frames without input skip this layout; render() still makes its own.
    if (!anything) return;
    EventSystem* events = activeEventSystem();
    if (events == nullptr) {
        if (!warnedNoEventSystem && !canvases.empty())
            spdlog::warn("the scene has no EventSystem: the interface ignores the pointer");
        warnedNoEventSystem = true;
        return;
    }
    // process() hit-tests against laidOut, so the list must be rebuilt first to match objects
    // moved, added or removed since the last layout.
    layout();
    events->process(*this, *input);
}

void Interface::render() {
    layout();
    if (Renderer* renderer = world.services().renderer) draw(renderer->draw2D());
}

void Interface::draw(Draw2D& drawing) {
    // Elements draw in list order, and several graphics on one object in component order.
    for (const LaidOutElement& element : laidOut) {
        const SceneObject* object = element.object.get();
        if (object == nullptr) continue;
        for (const auto& part : object->components()) {
            auto* graphic = part->as<Graphic>();
            if (graphic != nullptr && graphic->isRunning())
                graphic->draw(drawing, element.rect, element.scale, *this);
        }
    }
}

}  // namespace engine
