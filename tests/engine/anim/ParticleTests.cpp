// Particle systems: emitting, lifetimes, the pool's limit, emission over time,
// motion, time scale, and what the renderer is handed.

#include <gtest/gtest.h>

#include "AnimFixture.h"
#include "engine/anim/ParticleSystem.h"

namespace anim_tests {
namespace {

class Particles : public AnimWorld {
protected:
    // A system that only emits when asked.
    engine::ParticleSystem* quietSystem(int capacity = 200) {
        engine::SceneObject* object = world.createObject("Smoke");
        world.holdHooks();  // fields are set before the system wakes, as a scene load does
        auto* system = object->addComponent<engine::ParticleSystem>();
        system->capacity = capacity;
        // With no emission over time, each particle in a test comes from its own Emit or Play, and
        // counts can be exact.
        system->emissionRate = 0.0f;
        system->lifetime = 1.0f;
        // Lets the object wake with its fields already set, so the pool is sized from the
        // requested capacity and not from the default.
        world.releaseHooks({object});
        return system;
    }
};

TEST_F(Particles, EmitsTheRequestedNumberAndAllAreGoneAfterTheirLifetime) {
    engine::ParticleSystem* smoke = quietSystem();
    smoke->randomness = 0.5f;  // lifetimes between 0.5 and 1 s
    // The shortest life is 0.5 s and the longest 1 s, so all 40 must be there after 0.4 s and none
    // after 1.1 s.
    smoke->Emit(40);
    EXPECT_EQ(smoke->particleCount(), 40);
    runSeconds(0.4f);
    EXPECT_EQ(smoke->particleCount(), 40);
    runSeconds(0.7f);
    EXPECT_EQ(smoke->particleCount(), 0);
}

TEST_F(Particles, ThePoolCapsWhatIsEmitted) {
    engine::ParticleSystem* sparks = quietSystem(16);
    sparks->Emit(10);
    sparks->Emit(10);
    // 10 + 10 stops at the 16 the pool holds, and a negative count neither adds nor removes
    // particles.
    sparks->Emit(-3);
    EXPECT_EQ(sparks->particleCount(), 16);
    EXPECT_EQ(sparks->poolSize(), 16);

    // A system made in code gets the pool its fields ask for once they are set.
    auto* made = world.createObject("Made")->addComponent<engine::ParticleSystem>();
    made->capacity = 5;
    made->Emit(10);
    EXPECT_EQ(made->particleCount(), 5);
}

TEST_F(Particles, EmissionRateAndDurationDecideHowManyAreBorn) {
    struct Case {
        bool looping;
        float duration;
        float rate;
        float seconds;
        int expected;
    };
    // The expected counts are rate times emitting time: 30 · 0.5 = 15, and 30 · 0.3 = 9 when a
    // system that does not loop runs out first.
    const Case cases[] = {
        {true, 5.0f, 30.0f, 0.5f, 15},
        {false, 0.3f, 30.0f, 0.5f, 9},  // emission ends after 0.3 s
        {true, 5.0f, 0.0f, 0.5f, 0},
    };
    for (const Case& c : cases) {
        engine::ParticleSystem* fire = quietSystem();
        fire->looping = c.looping;
        fire->duration = c.duration;
        fire->emissionRate = c.rate;
        // Far longer than the run, so that none die and the live count equals the number born.
        fire->lifetime = 10.0f;
        fire->Play();
        runSeconds(c.seconds, 0.05f);
        // Each 0.05 s frame owes 1.5 particles at a rate of 30. Dropping the half each time would
        // give 10 instead of 15, outside the margin of one; the margin is for a fraction still
        // owed at the end.
        EXPECT_NEAR(fire->particleCount(), c.expected, 1)
            << "rate " << c.rate << ", duration " << c.duration;
        world.destroyNow(&fire->object());
    }
}

TEST_F(Particles, PlayFiresTheBurstAndStopLetsTheLiveOnesFinish) {
    engine::ParticleSystem* fireworks = quietSystem();
    fireworks->burstCount = 50;
    fireworks->emissionRate = 100.0f;
    // The burst appears in the call itself, before any frame runs.
    fireworks->Play();
    EXPECT_EQ(fireworks->particleCount(), 50);
    // Stopping before the first frame means the rate of 100 must add nothing; otherwise half a
    // second would bring about 50 more. Stop ends emission but not the particles already flying,
    // so isPlaying is false while 50 are still alive.
    fireworks->Stop();
    runSeconds(0.5f);
    EXPECT_EQ(fireworks->particleCount(), 50);
    EXPECT_FALSE(fireworks->isPlaying());
    runSeconds(0.6f);
    EXPECT_EQ(fireworks->particleCount(), 0);
}

TEST_F(Particles, ParticlesFlyFallAndStandStillAtTimeScaleZero) {
    engine::ParticleSystem* spark = quietSystem();
    spark->object().transform().setWorldPosition({3.0f, 1.0f, 0.0f});
    spark->direction = {1.0f, 0.0f, 0.0f};
    // With no spread the flight follows the direction exactly, which makes x = 3 + 4 · 0.5 = 5 and
    // z = 0 checkable.
    spark->spreadAngle = 0.0f;
    spark->startSpeed = 4.0f;
    spark->gravity = 1.0f;
    spark->Emit(1);
    runSeconds(0.5f, 0.05f);
    // Copied, not referenced, so that it can be compared with the particle's position after the
    // pause.
    const engine::Vec3 flown = spark->particles()[0].position;
    EXPECT_NEAR(flown.x, 3.0f + 4.0f * 0.5f, 1e-3f);
    EXPECT_LT(flown.y, 1.0f - 0.5f * 9.81f * 0.25f * 0.8f);  // about g·t²/2 lower (stepwise)
    EXPECT_NEAR(flown.z, 0.0f, 1e-4f);

    world.setTimeScale(0.0f);
    runSeconds(2.0f);
    // The particle has half a second of its life left, so still being here after two seconds shows
    // that ageing stops along with motion.
    EXPECT_EQ(spark->particleCount(), 1);
    EXPECT_EQ(spark->particles()[0].position, flown);
}

TEST_F(Particles, TheRendererGetsOneBatchPerSystemWithSizeAndColourOverLife) {
    engine::ParticleSystem* smoke = quietSystem();
    smoke->startSpeed = 0.0f;
    smoke->startSize = 2.0f;
    // Size is the start size times this curve over the particle's life: 2 · 0.5 = 1 at half a
    // second. Alpha, going from 1 to 0, is 0.5 at the same moment.
    smoke->sizeOverLife = engine::AnimationCurve::linear();
    smoke->startColor = {1.0f, 1.0f, 1.0f, 1.0f};
    smoke->endColor = {0.0f, 0.0f, 0.0f, 0.0f};
    smoke->additive = true;
    smoke->Emit(3);
    engine::ParticleSystem* other = quietSystem();
    other->Emit(2);
    runSeconds(0.5f, 0.05f);

    engine::EffectDrawList drawn;
    animation.collectEffects(drawn);
    ASSERT_EQ(drawn.particleBatches.size(), 2u);
    EXPECT_EQ(drawn.particleBatches[0].count, 3u);
    EXPECT_TRUE(drawn.particleBatches[0].additive);
    // All systems share one particle list, and a batch is a range in it: the second starts where
    // the three of the first end.
    EXPECT_EQ(drawn.particleBatches[1].first, 3u);
    EXPECT_EQ(drawn.particleBatches[1].count, 2u);
    EXPECT_NEAR(drawn.particles[0].size, 1.0f, 1e-3f);  // half way through a 1 s life
    EXPECT_NEAR(drawn.particles[0].color.a, 0.5f, 1e-3f);

    other->object().setActive(false);  // an inactive system shows nothing
    // Fills the same list again. It has to be cleared first, or the two earlier batches would
    // still be counted.
    animation.collectEffects(drawn);
    EXPECT_EQ(drawn.particleBatches.size(), 1u);
}

TEST_F(Particles, LocalParticlesFollowTheirObject) {
    engine::ParticleSystem* flame = quietSystem();
    flame->worldSpace = false;
    flame->startSpeed = 0.0f;
    flame->lifetime = 5.0f;
    flame->Emit(1);
    // Moved after emitting and without a frame in between, so the object's current transform has
    // to be applied when particles are collected, not when they are born.
    flame->object().transform().setWorldPosition({0.0f, 0.0f, 7.0f});
    engine::EffectDrawList drawn;
    animation.collectEffects(drawn);
    ASSERT_EQ(drawn.particles.size(), 1u);
    EXPECT_NEAR(drawn.particles[0].position.z, 7.0f, 1e-5f);
}

}  // namespace
}  // namespace anim_tests
