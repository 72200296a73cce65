#pragma once
// Fades a skid trail that has been left on the ground and then hands it back to
// the pool of template copies. The colour faded is that of the trail's renderer: its
// trail renderer, or the mesh renderer of a trail laid as a strip. A copy taken
// again comes back at its template's colour and fades anew once it is left again.
// The fade is stepped each frame rather than run as a routine, so reusing a trail
// allocates nothing.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class SkidTrail : public engine::Behaviour {
public:
    static constexpr float kAttachmentCheckInterval = 1.0f;  // seconds of game time

    void onEnable() override;
    void onFirstFrame() override;
    void onFrame() override;

    float persistTime = 0.0f;   // seconds a detached trail stays fully visible
    float fadeDuration = 0.0f;  // seconds of the fade
    float startAlpha = 0.0f;  // kept for the designers; the fade starts from the trail's own alpha

private:
    enum class Stage { Waiting, Riding, Lying, Fading };

    void ride(double now);
    void fade(double now);

    engine::Ref<engine::Component> mat;  // the renderer whose colour fades
    engine::Color fullColor{};           // the renderer's colour as the template gives it
    bool colorKnown = false;
    bool firstFrameSeen = false;
    Stage stage = Stage::Waiting;
    double nextCheck = 0.0;  // game time of the next look at whether the wheel let go
    double fadeStart = 0.0;  // game time the fade begins
};
