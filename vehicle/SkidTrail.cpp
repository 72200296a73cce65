#include "vehicle/SkidTrail.h"

#include <algorithm>

#include "engine/anim/TrailRenderer.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"

namespace {

// A trail is drawn by a trail renderer, or by a mesh for a trail laid as a strip.
engine::Color* rendererColor(engine::Component& renderer) {
    if (auto* trail = dynamic_cast<engine::TrailRenderer*>(&renderer)) return &trail->color;
    if (auto* mesh = dynamic_cast<engine::MeshRenderer*>(&renderer)) return &mesh->color;
    return nullptr;
}

}  // namespace

void SkidTrail::onEnable() {
    mat = nullptr;
    for (const auto& part : object().components()) {
        if (rendererColor(*part) != nullptr) {
            mat = part.get();
            return;
        }
    }
}

void SkidTrail::onFirstFrame() { startRoutine(fadeWhenLeft()); }

engine::Routine SkidTrail::fadeWhenLeft() {
    while (transform().parent() != nullptr) co_await engine::WaitSeconds{kAttachmentCheckInterval};

    engine::Component* renderer = mat.get();
    const engine::Color* start = renderer != nullptr ? rendererColor(*renderer) : nullptr;
    const engine::Color color = start != nullptr ? *start : engine::Color{};
    co_await engine::WaitSeconds{persistTime};

    const double fadeStart = world().time().time;
    for (;;) {
        const float elapsed = static_cast<float>(world().time().time - fadeStart);
        const float progress =
            fadeDuration > 0.0f ? std::clamp(elapsed / fadeDuration, 0.0f, 1.0f) : 1.0f;
        engine::Component* current = mat.get();
        if (engine::Color* shown = current != nullptr ? rendererColor(*current) : nullptr) {
            *shown = color;
            shown->a = color.a * (1.0f - progress);
        }
        if (progress >= 1.0f) break;
        co_await engine::NextFrame{};
    }
    world().destroy(&object());
}
