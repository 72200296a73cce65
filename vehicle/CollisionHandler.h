#pragma once
// The car's reaction to the hazards of a course. A contact with a hazard (known by
// the exact name of its object, from the table of hazard kinds) starts the hazard's
// own reaction and, for the deadly ones, blows the car up: an explosion is attached
// to the car, the HUD is hidden and "crashCar" is reported one second later. Contacts also throw
// sparks, and the ray under the car keeps the bus's surface flag (metal or not) up to date.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "level/HazardKinds.h"
#include "vehicle/PlayerCar.h"

class CollisionHandler : public engine::Behaviour {
public:
    static constexpr float kSparkSpacing = 1.0f;   // seconds between spark showers
    static constexpr float kSparkLifetime = 2.0f;  // seconds
    // One copy a contact point, for every shower still alive when the next may come.
    static constexpr int kSparksAtOnce =
        (static_cast<int>(kSparkLifetime / kSparkSpacing) + 1) * engine::ContactEvent::kMaxPoints;
    static constexpr float kCrashReportDelay = 1.0f;  // seconds from the hit to "crashCar"
    static constexpr float kBoxPushDown = 300.0f;     // metres per second squared
    static constexpr float kBoxAngularDrag = 0.1f;    // per second, for one second
    static constexpr float kTumbleAcceleration =
        -100022.0f;                            // radians per second squared, about the pitch axis
    static constexpr float kCalmDelay = 5.0f;  // seconds from the explosion to the unit-speed drift
    static constexpr float kWreckDrag = 10.0f;  // per second, what a death barrel's wreck tends to

    // The explosion of the current crash, shared by every car of the process: while
    // it exists no further crash or hazard contact is processed. Destroying it (the
    // checkpoint reset, a scene unload) clears it.
    static inline engine::Ref<engine::SceneObject> expObj;

    // Whether an explosion exists.
    static bool explosionExists() {
        const engine::SceneObject* current = expObj.get();
        return current != nullptr && !current->destroyed();
    }
    // The current explosion, or null.
    static engine::SceneObject* explosion() { return explosionExists() ? expObj.get() : nullptr; }
    // Forgets the explosion (it stays where it is); new crashes are processed again.
    static void clearExplosion() { expObj.reset(); }
    // Destroys the explosion at the end of the frame and lets new crashes through at once.
    static void destroyExplosion();

    void onCreate() override;
    void onFrame() override;
    void onCollisionEnter(const engine::Collision& hit) override;
    void validate(std::vector<std::string>& problems) const override;

    // Sets the car tumbling and attaches the explosion; nothing while one exists.
    void CreateExplosion();
    // Reports the crash on the bus ("crashCar").
    void Carcrash();
    // Scheduled follow-ups of a hit.
    void ResetAngularDrag();
    void DeathBarrelFollowUp();
    // Five seconds after the blast the wreck goes on at 1 m/s in its direction.
    void SlowAfterExplosion();

    engine::Ref<engine::Rigidbody> carRigidBody;
    PlayerCarRef carUserScript;               // the player car's controller, either kind
    engine::TemplateRef hitParticleTemplate;  // sparks at contact points
    engine::TemplateRef explosionTemplate;    // attached to the car on a crash
    float lastHitParticleTime = 0.0f;         // level time, seconds

private:
    void throwSparks(const engine::Collision& hit);
    void touchHazard(const HazardKind& kind, engine::SceneObject& hazard);
    // What the hazard does to the car itself, beyond its own reaction.
    void applyTouch(HazardTouch touch);
    void crash();
    void updateSurfaceFlag();
};
