/*
 * Computes interface rectangles in screen pixels with y running down, so fractions measured upward
 * from the bottom are subtracted from the bottom edge or flipped as 1 - pivot.y.
 */
#include "engine/ui/Layout.h"

namespace engine {

Rect Layout::placeIn(const Rect& parent, float scale) const {
    // Anchor corners in screen pixels; the parent's bottom edge is anchor y = 0.
    const float parentBottom = parent.y + parent.height;
    const float left = parent.x + anchorMin.x * parent.width;
    const float right = parent.x + anchorMax.x * parent.width;
    const float bottom = parentBottom - anchorMin.y * parent.height;
    const float top = parentBottom - anchorMax.y * parent.height;

    // Size is added to the span between the anchors, so a negative size insets a stretched
    // element. With a parent 800 wide at x 0, both anchors and pivot at 0.5, size 100, offset 0
    // and scale 2, width is 200, pivotX 400 and the left edge 300.
    const float width = (right - left) + size.x * scale;
    const float height = (bottom - top) + size.y * scale;
    const float pivotX = left + pivot.x * (right - left) + offset.x * scale;
    const float pivotY = bottom - pivot.y * (bottom - top) - offset.y * scale;
    return Rect{pivotX - pivot.x * width, pivotY - (1.0f - pivot.y) * height, width, height};
}

// The pivot point is found before resizing and stays fixed: width 100 at x 0 with pivot 0.5 and sx
// 2 gives x -50, width 200.
Rect scaleAboutPivot(const Rect& rect, const Vec2& pivot, float sx, float sy) {
    const float pivotX = rect.x + pivot.x * rect.width;
    const float pivotY = rect.y + (1.0f - pivot.y) * rect.height;
    const float width = rect.width * sx, height = rect.height * sy;
    return Rect{pivotX - pivot.x * width, pivotY - (1.0f - pivot.y) * height, width, height};
}

}  // namespace engine
