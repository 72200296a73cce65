/*
 * Works out how many screen pixels one canvas unit covers, and keeps the interface service's list
 * of canvases in step as this one is enabled and disabled. Where the world has no interface
 * service, both hooks do nothing.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Interface.h"

namespace engine {

float Canvas::scaleFor(const Vec2& screen) const {
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screen.x <= 0.0f ||
        screen.y <= 0.0f)
        return 1.0f;
    if (scaleFollowsShorterSide)
        return std::min(screen.x, screen.y) /
               std::min(referenceResolution.x, referenceResolution.y);
    // Blending in log space keeps the scale between the two ratios for any aspect.
    const float match = std::clamp(scaleFollowsHeight, 0.0f, 1.0f);
    const float byWidth = std::log2(screen.x / referenceResolution.x);
    const float byHeight = std::log2(screen.y / referenceResolution.y);
    // A 2560 x 720 screen against 1280 x 720 gives logs 1 and 0; at match 0.5 the scale is 2^0.5,
    // about 1.41.
    return std::exp2(byWidth + (byHeight - byWidth) * match);
}

bool Canvas::isRoot() const {
    for (const Transform* above = transform().parent(); above != nullptr; above = above->parent()) {
        if (above->object().component<Canvas>() != nullptr) return false;
    }
    return true;
}

void Canvas::onEnable() {
    if (Interface* ui = world().services().ui) ui->add(*this);
}

void Canvas::onDisable() {
    if (Interface* ui = world().services().ui) ui->remove(*this);
}

}  // namespace engine
