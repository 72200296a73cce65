#pragma once
// Where an interface element sits inside its parent's rectangle. Interface
// convention: anchors and pivot are fractions of the parent's rectangle from its
// bottom-left corner, positions and sizes are canvas units with +y up. The
// element's corners are the anchor corners widened by size, its pivot sits
// at offset from the pivot's place between the anchors. The object's
// Transform scale (x, y) scales the element about its pivot.
//
// An element without a Layout fills its parent's rectangle.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Draw2D.h"

namespace engine {

class Layout : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 offset{0.0f, 0.0f};    // canvas units
    Vec2 size{100.0f, 100.0f};  // canvas units

    // Screen rectangle (pixels, top-left origin) inside `parent` (screen pixels)
    // for a canvas of `scale` screen pixels per canvas unit, before Transform scale.
    Rect placeIn(const Rect& parent, float scale) const;

    // Screen rectangle of the last layout, pixels; empty before the first one.
    const Rect& screenRect() const { return laidOut; }

    // Called by the interface's layout.
    void setScreenRect(const Rect& rect) { laidOut = rect; }

private:
    Rect laidOut;
};

// `rect` scaled by (sx, sy) about the point at `pivot` (fractions from bottom-left).
Rect scaleAboutPivot(const Rect& rect, const Vec2& pivot, float sx, float sy);

}  // namespace engine
