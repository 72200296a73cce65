#include "vehicle/SkidTrail.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "vehicle/FieldAccess.h"

namespace {
constexpr std::string_view kColorField = "color";
}

void SkidTrail::onEnable() { mat = componentWithField(gameObject(), kColorField); }

void SkidTrail::start() { startRoutine(fadeWhenLeft()); }

engine::Routine SkidTrail::fadeWhenLeft() {
    while (transform().parent() != nullptr) co_await engine::WaitSeconds{kAttachmentCheckInterval};

    engine::Component* renderer = mat.get();
    const engine::Color color = renderer != nullptr ? colorField(*renderer, kColorField).value_or(engine::Color{})
                                                    : engine::Color{};
    co_await engine::WaitSeconds{persistTime};

    const double fadeStart = world().time().time;
    for (;;) {
        const float elapsed = static_cast<float>(world().time().time - fadeStart);
        const float progress = fadeDuration > 0.0f ? std::clamp(elapsed / fadeDuration, 0.0f, 1.0f) : 1.0f;
        if (engine::Component* current = mat.get()) {
            engine::Color faded = color;
            faded.a = color.a * (1.0f - progress);
            setColorField(*current, kColorField, faded);
        }
        if (progress >= 1.0f) break;
        co_await engine::NextFrame{};
    }
    world().destroy(&gameObject());
}
