#include "vehicle/SkidTrail.h"

#include <algorithm>

#include "engine/anim/TrailRenderer.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "vehicle/FieldAccess.h"

namespace {
constexpr std::string_view kColorField = "color";

// A trail renderer's colour is read and written directly, so a fade allocates
// nothing; any other renderer's through its registered colour field.
engine::Color rendererColor(const engine::Component& renderer) {
    if (const auto* trail = dynamic_cast<const engine::TrailRenderer*>(&renderer))
        return trail->color;
    return colorField(renderer, kColorField).value_or(engine::Color{});
}

void setRendererColor(engine::Component& renderer, const engine::Color& color) {
    if (auto* trail = dynamic_cast<engine::TrailRenderer*>(&renderer)) {
        trail->color = color;
        return;
    }
    setColorField(renderer, kColorField, color);
}
}  // namespace

void SkidTrail::onEnable() { mat = componentWithField(object(), kColorField); }

void SkidTrail::onFirstFrame() { startRoutine(fadeWhenLeft()); }

engine::Routine SkidTrail::fadeWhenLeft() {
    while (transform().parent() != nullptr) co_await engine::WaitSeconds{kAttachmentCheckInterval};

    engine::Component* renderer = mat.get();
    const engine::Color color = renderer != nullptr ? rendererColor(*renderer) : engine::Color{};
    co_await engine::WaitSeconds{persistTime};

    const double fadeStart = world().time().time;
    for (;;) {
        const float elapsed = static_cast<float>(world().time().time - fadeStart);
        const float progress =
            fadeDuration > 0.0f ? std::clamp(elapsed / fadeDuration, 0.0f, 1.0f) : 1.0f;
        if (engine::Component* current = mat.get()) {
            engine::Color faded = color;
            faded.a = color.a * (1.0f - progress);
            setRendererColor(*current, faded);
        }
        if (progress >= 1.0f) break;
        co_await engine::NextFrame{};
    }
    world().destroy(&object());
}
