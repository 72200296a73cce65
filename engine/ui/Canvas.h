#pragma once
// Root of a piece of interface. Its elements are laid out in canvas units at the
// reference resolution and scaled to the screen: the scale blends between
// matching the screen's width (scaleFollowsHeight 0) and its height (1), or, with
// scaleFollowsShorterSide, is the screen's shorter side over the reference's.
// That rule draws a landscape design as following the height does on any
// landscape screen, and on a portrait one keeps its buttons thumb-sized while
// the canvas narrows to the reference's shorter side in units (720 for
// 1280 x 720): layouts that fit that width fit every screen.
// Canvases draw in increasing sortingOrder; equal orders draw in the order they
// were enabled (scene file order).

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

class Canvas : public Behaviour {
public:
    Vec2 referenceResolution{1280.0f, 720.0f};  // canvas units
    float scaleFollowsHeight = 0.5f;            // 0 width .. 1 height
    bool scaleFollowsShorterSide = false;       // overrides scaleFollowsHeight
    int sortingOrder = 0;

    // Screen pixels per canvas unit on a screen of `screen` pixels.
    float scaleFor(const Vec2& screen) const;
    // True when no Canvas sits above this one (nested canvases are plain elements).
    bool isRoot() const;

    void onEnable() override;
    void onDisable() override;
};

}  // namespace engine
