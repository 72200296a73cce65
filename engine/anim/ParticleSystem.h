#pragma once
// A particle emitter: tyre smoke, fire, explosions, sparks, fireworks. Particles
// live in a pool of `capacity` made when the system is created (and again only if
// that field changes), so emitting and simulating never allocate; requests beyond
// the pool are dropped. The world's
// Animation system moves particles once a frame on scaled game time.
//
// Each particle starts at the object (within `shapeRadius` metres of it) moving at
// `startSpeed` m/s in a random direction within `spreadAngle` degrees of
// `direction` (object space; 180 is every direction), lives `lifetime` seconds,
// falls with `gravity` times 9.81 m/s², slows with `drag` (v ← v / (1 + drag·dt)),
// and goes from `startColor` to `endColor` over its life, `startSize` metres across
// times `sizeOverLife` at its age (0 at birth, 1 at death). `randomness` in [0, 1]
// scales each start value by a random factor between 1 − randomness and 1.
//
// Methods callable by name: "Play", "Stop" (no new particles; the live ones finish),
// "Emit" (int: that many at once), "Clear".

#include <cstdint>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace engine {

struct EffectDrawList;

class ParticleSystem : public Behaviour {
public:
    struct Particle {
        Vec3 position{0.0f};  // world space, or object space when !worldSpace
        Vec3 velocity{0.0f};  // metres per second
        float age = 0.0f;     // seconds
        float lifetime = 1.0f;
        float size = 1.0f;  // metres, before sizeOverLife
    };

    void Play();
    void Stop();
    void Emit(int count);
    void Clear();
    bool isPlaying() const { return playing; }
    int particleCount() const { return static_cast<int>(live); }
    int poolSize() const { return static_cast<int>(pool.size()); }
    const Particle* particles() const { return pool.data(); }

    // Moves, ages and emits for `delta` seconds of scaled time.
    void simulate(float delta);
    // Appends this system's live particles as one batch.
    void collect(EffectDrawList& out) const;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void validate(std::vector<std::string>& problems) const override;

    bool autoplay = true;  // starts playing whenever enabled
    bool looping = true;
    float duration = 5.0f;       // seconds of emission per play when not looping
    float emissionRate = 10.0f;  // particles per second while playing
    int burstCount = 0;          // particles emitted at once by each Play
    int capacity = 100;
    // The pool is made whole at creation; beyond this a scene value is a mistake.
    static constexpr int kLargestCapacity = 10000;
    float lifetime = 1.0f;    // seconds
    float startSpeed = 2.0f;  // metres per second
    float startSize = 0.5f;   // metres
    float randomness = 0.0f;
    Vec3 direction{0.0f, 1.0f, 0.0f};
    float spreadAngle = 25.0f;  // degrees
    float shapeRadius = 0.0f;   // metres
    float gravity = 0.0f;       // multiples of 9.81 m/s² downward
    float drag = 0.0f;          // per second
    AnimationCurve sizeOverLife = AnimationCurve::constant(1.0f);
    Color startColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
    bool worldSpace = true;  // particles stay where they were born when the object moves
    bool additive = false;
    // Draws its random numbers from a stream of its own instead of the game's, so an
    // effect for the eye only, shown or not, changes nothing else of a run.
    bool randomOfItsOwn = false;

private:
    void fitPool();
    void spawn();
    float varied(float value);
    Random& randoms();

    std::vector<Particle> pool;
    size_t live = 0;
    bool playing = false;
    float playedFor = 0.0f;     // seconds since Play
    float emissionDebt = 0.0f;  // fraction of a particle owed by the rate
    Random ownRandoms;
};

}  // namespace engine
