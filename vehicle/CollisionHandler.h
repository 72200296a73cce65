#pragma once
// Reacts to the named hazards of a level when the car runs into them (barrels,
// bombs, breakable boxes, danger zones), throws sparks at contact points, blows the
// car up and reports the crash one second later. Also keeps the bus's surface flag
// CarOnMetal up to date from what lies under the car.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/physics/Rigidbody.h"

class CarUserControl;

class CollisionHandler : public engine::Behaviour {
public:
    static constexpr float kSparkSpacing = 1.0f;          // seconds between spark showers
    static constexpr float kSparkLifetime = 2.0f;         // seconds
    static constexpr float kCrashReportDelay = 1.0f;      // seconds from the blast to "crashCar"
    static constexpr float kExplosionSlowDownDelay = 5.0f;
    static constexpr float kBreakableBoxPush = 300.0f;    // metres per second squared, down
    static constexpr float kTumbleAcceleration = -100022.0f;  // radians per second squared about the pitch axis

    void awake() override;
    void update() override;
    void onCollisionEnter(const engine::Collision& hit) override;
    void onDestroy() override;

    // Blows the car up (once: nothing while an explosion exists) and hides the HUD.
    void CreateExplosion();
    // Reports the crash on the bus ("crashCar").
    void Carcrash();
    // Scheduled by name after the hazards that need a second step.
    void DeathBarrelFollowUp();
    void ResetAngularDrag();
    void SlowAfterExplosion();

    // The explosion of the current crash; while it exists no further crash is handled.
    // Shared by the whole game; a destroyed explosion reads as none.
    static engine::GameObject* explosion() { return expObj.get(); }
    static void clearExplosion() { expObj.reset(); }

    engine::Ref<engine::Rigidbody> carRigidBody;
    engine::Ref<CarUserControl> carUserScript;
    engine::TemplateRef hitParticleTemplate;
    engine::TemplateRef explosionTemplate;
    float lastHitParticleTime = 0.0f;  // level time, seconds

private:
    void throwSparks(const engine::Collision& hit);
    void crash();

    static inline engine::Ref<engine::GameObject> expObj;
};
