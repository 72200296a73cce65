#pragma once
// What the car throws up as it drives, for the eye only: dust behind the wheels that
// roll on the desert's sand, a puff where it comes down after time in the air, and
// sparks where its body slides along metal (the port's containers). It reads the
// wheels and the body's contacts and changes nothing of the run: its particle systems
// draw their random numbers from streams of their own, and a run with nothing to draw
// on emits nothing at all (the counters still count what would have been shown).

#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

class CarSurfaceEffects : public engine::Behaviour {
public:
    static constexpr float kDustSpeed = 3.0f;       // m/s: a slower car raises no dust
    static constexpr float kDustPerMetre = 0.8f;    // particles per metre rolled, per wheel
    static constexpr float kAirTimeForPuff = 0.4f;  // seconds with every wheel off the ground
    static constexpr int kPuffParticles = 18;
    static constexpr float kScrapeSpeed = 1.5f;       // m/s along the metal
    static constexpr float kSparksPerSecond = 45.0f;  // while scraping

    void onFirstFrame() override;
    void onFrame() override;
    void onCollisionStay(const engine::Collision& hit) override;

    std::vector<engine::Ref<engine::WheelCollider>> wheels;
    engine::Ref<engine::ParticleSystem> dust;
    engine::Ref<engine::ParticleSystem> landingPuff;
    engine::Ref<engine::ParticleSystem> scrapeSparks;

    // Thrown up so far, shown or not: dust particles, landings, sparks.
    int dustThrown = 0;
    int landings = 0;
    int sparksThrown = 0;

private:
    void raiseDust(float delta, float speed);
    void watchLanding(float delta);
    // Emits `count` particles of `system` at `at`, when there is a screen to show them.
    void emit(engine::ParticleSystem* system, const engine::Vec3& at, int count) const;

    engine::Ref<engine::Rigidbody> body;
    bool onSand = false;  // a desert level: its ground is sand
    bool shown = false;
    float airborneFor = 0.0f;     // seconds
    std::vector<float> dustOwed;  // the fraction of a particle each wheel owes
    float sparksOwed = 0.0f;
};
