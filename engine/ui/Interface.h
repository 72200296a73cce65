#pragma once
// The interface service: lays out every canvas in screen pixels, draws them
// through the world's renderer, and lets the scene's event system hit-test them.
//
// Frame loop: at frame start (after Input's) it lays out and hands the pointer to
// the event system, so presses land on what the last frame showed; at the render
// point it lays out again and records the drawing. Without a renderer (headless)
// it still lays out and takes input at the screen size set here.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WorldSystem.h"
#include "engine/render/Draw2D.h"

namespace engine {

class Canvas;
class EventSystem;
class SceneObject;
class World;

// One laid-out element, in draw order (later ones are on top).
struct LaidOutElement {
    Ref<SceneObject> object;  // empty once destroyed
    Rect rect;                // screen pixels
    float scale = 1.0f;       // screen pixels per canvas unit, with Transform scale
    bool hitTarget = false;   // catches the pointer
};

class Interface : public WorldSystem {
public:
    explicit Interface(World& world);
    ~Interface() override;
    Interface(const Interface&) = delete;
    Interface& operator=(const Interface&) = delete;

    // Becomes the world's interface service and joins its frame loop; add it after
    // the Input system so that this frame's pointer is read. Disconnect (or destroy
    // the interface) before the world is destroyed.
    void connect();
    // Leaves the world's frame loop and services (also done by the destructor).
    void disconnect();

    // Screen size used without a renderer, pixels (default 1280 x 720).
    void setScreenSize(int width, int height);
    // Screen size in pixels: the renderer's, or the one set above.
    Vec2 screenSize() const;

    // Lays out every active canvas now; elements() and screen rectangles follow.
    void layout();
    const std::vector<LaidOutElement>& elements() const { return laidOut; }
    // Topmost pointer-catching element at a screen position (pixels); null if none.
    SceneObject* hitTest(const Vec2& screenPixel) const;

    // Logs a designer's mistake once per kind and name (unknown sprite, font).
    void warnOnce(std::string_view kind, std::string_view name, std::string_view where);

    // Called by Canvas and EventSystem when enabled and disabled.
    void add(Canvas& canvas);
    void remove(Canvas& canvas);
    void add(EventSystem& eventSystem);
    void remove(EventSystem& eventSystem);
    // The event system that takes input: the first one enabled; null when none.
    EventSystem* activeEventSystem() const;

    void frameStart() override;
    void render() override;

private:
    void layoutTree(SceneObject& object, const Rect& parent, float scale, bool isCanvasRoot);
    void sortCanvases();
    void draw(Draw2D& draw);

    World& world;
    bool connected = false;
    int headlessWidth = 1280, headlessHeight = 720;
    std::vector<Canvas*> canvases;  // enable order
    std::vector<Canvas*> drawOrder;
    std::vector<EventSystem*> eventSystems;
    std::vector<LaidOutElement> laidOut;
    struct Warned {
        std::string kind, name;
    };
    std::vector<Warned> warned;
    bool warnedNoEventSystem = false;
};

}  // namespace engine
