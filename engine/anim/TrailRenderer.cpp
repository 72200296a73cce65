/*
 * Records where an object has been in a ring of timed world positions and turns them into a
 * ribbon. The Animation service calls step, which expires old points and then adds a new one if
 * the object has moved far enough; collect reads the ring from oldest to newest. Logical index i
 * lies at slot (oldest + i) modulo the ring's size.
 */
#include "engine/anim/TrailRenderer.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/anim/Animation.h"
#include "engine/anim/EffectDrawList.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

void TrailRenderer::onCreate() {
    fitRing();
    if (Animation* animation = world().services().animation) animation->made(*this);
}

// The ring is remade (and emptied) only when maxPoints has changed since creation.
void TrailRenderer::fitRing() {
    // At least two slots, since a ribbon needs two points and the modulo needs a ring that is not
    // empty.
    const size_t wanted = static_cast<size_t>(std::max(2, maxPoints));
    if (ring.size() == wanted) return;
    ring.assign(wanted, Point{});
    oldest = 0;
    count = 0;
}

void TrailRenderer::onEnable() {
    fitRing();
    if (Animation* animation = world().services().animation) {
        animation->add(*this);
    } else {
        spdlog::warn("trail on '{}': the world has no animation system", object().name());
    }
}

// The points are kept, so they are still there on enabling again, until step finds them too old.
void TrailRenderer::onDisable() {
    if (Animation* animation = world().services().animation) animation->remove(*this);
}

void TrailRenderer::Detach() {
    transform().setParent(nullptr, true);
    emitting = false;
}

void TrailRenderer::Clear() {
    oldest = 0;
    count = 0;
}

Vec3 TrailRenderer::point(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= count) return Vec3{0.0f};
    return at(static_cast<size_t>(index)).position;
}

void TrailRenderer::add(const Vec3& position, double now) {
    if (count == ring.size()) {  // full: the oldest point goes
        oldest = (oldest + 1) % ring.size();
        --count;
    }
    // In a ring of 4 with oldest 3 and count 2, the new point goes to slot 1.
    ring[(oldest + count) % ring.size()] = Point{position, now};
    ++count;
}

void TrailRenderer::step() {
    fitRing();
    const double now = world().time().time;
    if (time > 0.0f) {
        // Points lie in order of birth, so the search stops at the first one young enough. This
        // runs before the emitting check so that a detached trail still fades.
        while (count > 0 && now - at(0).born > time) {
            oldest = (oldest + 1) % ring.size();
            --count;
        }
    }
    if (!emitting) return;
    const Vec3 here = transform().worldPosition();
    if (count == 0 || glm::length(here - at(count - 1).position) >= minVertexDistance)
        add(here, now);
}

void TrailRenderer::collect(EffectDrawList& out) const {
    // Two points are also the least for which the division by count - 1 below is defined.
    if (count < 2) return;
    TrailRibbon ribbon;
    ribbon.first = static_cast<uint32_t>(out.trailPoints.size());
    ribbon.count = static_cast<uint32_t>(count);
    ribbon.flat = flat;
    for (size_t i = 0; i < count; ++i) {
        // 0 at the oldest point, 1 at the newest.
        const float along = static_cast<float>(i) / static_cast<float>(count - 1);
        TrailPoint drawn;
        drawn.position = at(i).position;
        drawn.width = endWidth + (startWidth - endWidth) * along;
        drawn.color = color;
        // With color.a 0.8 and tailAlpha 0.5 the alpha runs from 0.4 at the oldest point to 0.8 at
        // the newest.
        drawn.color.a = color.a * (tailAlpha + (1.0f - tailAlpha) * along);
        out.trailPoints.push_back(drawn);
    }
    out.ribbons.push_back(ribbon);
}

void TrailRenderer::validate(std::vector<std::string>& problems) const {
    if (maxPoints < 2) problems.push_back("TrailRenderer.maxPoints: must be at least 2");
    if (time < 0.0f) problems.push_back("TrailRenderer.time: must not be negative");
    if (minVertexDistance < 0.0f)
        problems.push_back("TrailRenderer.minVertexDistance: must not be negative");
}

}  // namespace engine
