#pragma once
// Tyre smoke and skid trail of one wheel, driven by the car's drive model. The smoke
// is a particle system on `tyreSmoke` (its "Emit" method is found by name, so any
// effect object with that method serves); the trail is a copy of `skidTrailTemplate`
// that rides under the wheel until it is ended, then stays on the ground.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/physics/WheelCollider.h"

class WheelEffects : public engine::Behaviour {
public:
    static constexpr float kDetachedTrailLifetime = 10.0f;  // seconds of game time
    // Trails readied when the car is made (the four wheels share the template): a left
    // trail stays on the ground for its lifetime, so a run of landings keeps several;
    // the busiest shipped level has 44 down at once. Past these, a trail is built.
    static constexpr int kTrailsReady = 64;

    void onCreate() override;

    // One smoke puff where the tyre touches the ground; starts a skid trail if none runs.
    void EmitTyreSmoke();
    // Leaves the running trail where it is and gives it back 10 seconds later.
    void EndSkidTrail();
    bool skidding() const { return static_cast<bool>(skidTrail); }

    engine::TemplateRef skidTrailTemplate;
    engine::Ref<engine::SceneObject> tyreSmoke;
    // Marks the one wheel holding the skid-screech slot; no sound hangs on it.
    bool PlayingAudio = false;

private:
    struct SmokeEmitter {
        engine::Ref<engine::Component> part;
        const engine::MethodInfo* emit = nullptr;
    };

    engine::Vec3 contactPoint() const;
    // The smoke object's "Emit" methods, found once: a wheel emits every physics step
    // it slips, and finding them by name each time cost more than the puff itself.
    const std::vector<SmokeEmitter>& smokeEmitters(engine::SceneObject& smoke);

    engine::Ref<engine::WheelCollider> wheelCollider;
    engine::Ref<engine::SceneObject> skidTrail;
    engine::Ref<engine::SceneObject> emittersOf;  // the smoke object they were found on
    std::vector<SmokeEmitter> emitters;
};
