#include "vehicle/SkidTrail.h"

#include <algorithm>

#include "engine/anim/TrailRenderer.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/TemplatePool.h"

namespace {

// A trail is drawn by a trail renderer, or by a mesh for a trail laid as a strip.
engine::Color* rendererColor(engine::Component& renderer) {
    if (auto* trail = renderer.as<engine::TrailRenderer>()) return &trail->color;
    if (auto* mesh = renderer.as<engine::MeshRenderer>()) return &mesh->color;
    return nullptr;
}

}  // namespace

void SkidTrail::onEnable() {
    mat = nullptr;
    for (const auto& part : object().components()) {
        if (engine::Color* color = rendererColor(*part)) {
            mat = part.get();
            // The first enable sees the template's colour; a reused copy left faded gets it back.
            if (!colorKnown) fullColor = *color;
            *color = fullColor;
            colorKnown = true;
            break;
        }
    }
    // A reused copy has had its first frame already, so its fade is started again here.
    stage = Stage::Waiting;
    if (firstFrameSeen) ride(world().time().time);
}

void SkidTrail::onFirstFrame() {
    firstFrameSeen = true;
    ride(world().time().time);
}

void SkidTrail::onFrame() {
    const double now = world().time().time;
    switch (stage) {
        case Stage::Waiting:
            return;
        case Stage::Riding:
            if (now < nextCheck - 1e-9) return;
            ride(now);
            return;
        case Stage::Lying:
            if (now < fadeStart - 1e-9) return;
            stage = Stage::Fading;
            fade(now);
            return;
        case Stage::Fading:
            fade(now);
            return;
    }
}

// Checked once a second while the trail is still under its wheel; the fade is timed
// from the check that finds it left on the ground.
void SkidTrail::ride(double now) {
    if (transform().parent() != nullptr) {
        stage = Stage::Riding;
        nextCheck = now + kAttachmentCheckInterval;
        return;
    }
    stage = Stage::Lying;
    fadeStart = now + persistTime;
}

void SkidTrail::fade(double now) {
    const float elapsed = static_cast<float>(now - fadeStart);
    const float progress =
        fadeDuration > 0.0f ? std::clamp(elapsed / fadeDuration, 0.0f, 1.0f) : 1.0f;
    engine::Component* current = mat.get();
    if (engine::Color* shown = current != nullptr ? rendererColor(*current) : nullptr) {
        *shown = fullColor;
        shown->a = fullColor.a * (1.0f - progress);
    }
    if (progress < 1.0f) return;
    stage = Stage::Waiting;
    engine::giveBack(world(), &object());
}
