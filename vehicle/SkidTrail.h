#pragma once
// Fades a skid trail that has been left on the ground and then removes it. The
// colour faded is that of the trail's renderer: its trail renderer, or the mesh
// renderer of a trail laid as a strip.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class SkidTrail : public engine::Behaviour {
public:
    static constexpr float kAttachmentCheckInterval = 1.0f;  // seconds of game time

    void onEnable() override;
    void onFirstFrame() override;

    float persistTime = 0.0f;   // seconds a detached trail stays fully visible
    float fadeDuration = 0.0f;  // seconds of the fade
    float startAlpha = 0.0f;  // kept for the designers; the fade starts from the trail's own alpha

private:
    engine::Routine fadeWhenLeft();

    engine::Ref<engine::Component> mat;  // the renderer whose colour fades
};
