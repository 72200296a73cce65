/*
 * Emits, moves and retires particles in a fixed pool and turns the live ones into quads for
 * drawing. Slots 0 to live - 1 of the pool are the live particles, in no lasting order, because a
 * dead one is replaced by the last. Play, Emit and simulate all create particles through Emit,
 * which keeps live within the pool before spawn takes a slot. Enabling registers the system with
 * the world's Animation service and disabling removes it.
 */
#include "engine/anim/ParticleSystem.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "engine/anim/Animation.h"
#include "engine/anim/EffectDrawList.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

namespace {

constexpr float kGravity = 9.81f;  // m/s²
constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;

Color mix(const Color& a, const Color& b, float t) {
    return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                 a.a + (b.a - a.a) * t};
}

// A unit vector within `spread` radians of `axis` (a unit vector), uniform over the cap.
Vec3 directionInCone(Random& random, const Vec3& axis, float spread) {
    const float cosSpread = std::cos(std::clamp(spread, 0.0f, 3.14159265f));
    // A uniform cosine gives equal chances to equal areas of the sphere. With a spread of 180
    // degrees cosSpread is -1 and cosTheta runs from 1 to -1, which covers every direction; with 0
    // it stays 1 and the axis itself comes out.
    const float cosTheta = 1.0f - random.value() * (1.0f - cosSpread);
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = random.value() * 2.0f * 3.14159265f;
    // The cross product with kUp shrinks to nothing as the axis nears the vertical, so another
    // helper is used there.
    const Vec3 helper = std::abs(axis.y) < 0.99f ? kUp : kRight;
    const Vec3 side = glm::normalize(glm::cross(axis, helper));
    const Vec3 other = glm::cross(axis, side);
    return axis * cosTheta + (side * std::cos(phi) + other * std::sin(phi)) * sinTheta;
}

}  // namespace

void ParticleSystem::onCreate() {
    fitPool();
    if (Animation* animation = world().services().animation) animation->made(*this);
}

// The pool is remade only when capacity has changed (set by code after creation),
// never in steady play.
void ParticleSystem::fitPool() {
    const size_t wanted = static_cast<size_t>(std::max(0, capacity));
    if (pool.size() == wanted) return;
    pool.resize(wanted);
    live = std::min(live, wanted);
}

void ParticleSystem::onEnable() {
    fitPool();
    if (Animation* animation = world().services().animation) {
        animation->add(*this);
    } else {
        spdlog::warn("particle system on '{}': the world has no animation system", object().name());
    }
    if (autoplay) Play();
}

// Live particles are dropped at once, so a system enabled again starts empty.
void ParticleSystem::onDisable() {
    if (Animation* animation = world().services().animation) animation->remove(*this);
    playing = false;
    live = 0;
}

// Particles already alive are kept; calling this again while playing restarts the clock and adds
// another burst.
void ParticleSystem::Play() {
    playing = true;
    playedFor = 0.0f;
    emissionDebt = 0.0f;
    if (burstCount > 0) Emit(burstCount);
}

void ParticleSystem::Stop() { playing = false; }

void ParticleSystem::Clear() { live = 0; }

void ParticleSystem::Emit(int count) {
    fitPool();
    // With a pool of 100 and 95 live, Emit(10) makes 5; the other requests are lost, not queued.
    const size_t room = pool.size() - live;
    const size_t wanted = static_cast<size_t>(std::max(0, count));
    for (size_t i = 0; i < std::min(room, wanted); ++i) spawn();
}

float ParticleSystem::varied(float value) {
    const float spread = std::clamp(randomness, 0.0f, 1.0f);
    // With no randomness no number is drawn, so the random stream does not advance. Otherwise 0.25
    // turns a value of 4 into one between 3 and 4.
    if (spread == 0.0f) return value;
    return value * (1.0f - spread * randoms().value());
}

Random& ParticleSystem::randoms() { return randomOfItsOwn ? ownRandoms : world().random(); }

void ParticleSystem::spawn() {
    Random& random = randoms();
    const Transform& own = transform();
    const float length = glm::length(direction);
    const Vec3 axis = length > 0.0f ? direction / length : kUp;
    Vec3 heading = directionInCone(random, axis, spreadAngle * kDegreesToRadians);
    Vec3 offset{0.0f};
    if (shapeRadius > 0.0f) {
        // The cube root spreads the points evenly through the ball's volume; an unrooted factor
        // would crowd them at the centre.
        offset =
            directionInCone(random, kUp, 3.14159265f) * (shapeRadius * std::cbrt(random.value()));
    }
    if (worldSpace) {
        heading = own.transformDirection(heading);
        offset = own.transformDirection(offset) + own.worldPosition();
    }
    // Needs live below the pool's size, which Emit ensures.
    Particle& made = pool[live++];
    made.position = offset;
    made.velocity = heading * varied(startSpeed);
    made.age = 0.0f;
    // The floor keeps the division by lifetime in collect defined.
    made.lifetime = std::max(1e-3f, varied(lifetime));
    made.size = varied(startSize);
}

void ParticleSystem::simulate(float delta) {
    if (delta <= 0.0f) return;
    const Vec3 fall{0.0f, -kGravity * gravity * delta, 0.0f};
    // The index moves on only for a survivor, because the particle swapped into a dead one's slot
    // has still to be aged.
    for (size_t i = 0; i < live;) {
        Particle& p = pool[i];
        p.age += delta;
        if (p.age >= p.lifetime) {
            p = pool[--live];  // the last live particle takes the dead one's slot
            continue;
        }
        // Dividing, rather than subtracting a share, means drag can never reverse the velocity,
        // however long the frame.
        p.velocity = (p.velocity + fall) / (1.0f + drag * delta);
        p.position += p.velocity * delta;
        ++i;
    }
    // Emission comes after the movement, so new particles are first aged on the next call.
    if (!playing) return;
    playedFor += delta;
    float emitting = delta;
    if (!looping && playedFor >= duration) {
        // Only the part of the frame inside the duration emits: with duration 5, playedFor 5.05
        // and delta 0.1, that is 0.05 seconds.
        emitting = std::max(0.0f, delta - (playedFor - duration));
        playing = false;
    }
    // The fraction carries over between frames: at 10 per second and 0.016 second frames 0.16 is
    // owed each time, so the seventh frame emits one and keeps 0.12.
    emissionDebt += std::max(0.0f, emissionRate) * emitting;
    const float whole = std::floor(emissionDebt);
    emissionDebt -= whole;
    // Capping at the pool's size keeps the conversion to int in range for huge rates or long
    // frames.
    Emit(static_cast<int>(std::min(whole, static_cast<float>(pool.size()))));
}

void ParticleSystem::collect(EffectDrawList& out) const {
    if (live == 0) return;
    const Mat4* toWorld = worldSpace ? nullptr : &transform().localToWorld();
    ParticleBatch batch;
    // The list may already hold other systems' quads, so the batch starts at its present end.
    batch.first = static_cast<uint32_t>(out.particles.size());
    batch.count = static_cast<uint32_t>(live);
    batch.additive = additive;
    for (size_t i = 0; i < live; ++i) {
        const Particle& p = pool[i];
        const float life = p.age / p.lifetime;
        ParticleQuad quad;
        quad.position = toWorld != nullptr ? Vec3(*toWorld * Vec4(p.position, 1.0f)) : p.position;
        quad.size = p.size * sizeOverLife.evaluate(life);
        quad.color = mix(startColor, endColor, life);
        out.particles.push_back(quad);
    }
    out.particleBatches.push_back(batch);
}

void ParticleSystem::validate(std::vector<std::string>& problems) const {
    if (capacity < 0) problems.push_back("ParticleSystem.capacity: must not be negative");
    if (emissionRate < 0.0f)
        problems.push_back("ParticleSystem.emissionRate: must not be negative");
    if (lifetime <= 0.0f) problems.push_back("ParticleSystem.lifetime: must be above 0");
    if (randomness < 0.0f || randomness > 1.0f)
        problems.push_back("ParticleSystem.randomness: must be in [0, 1]");
    if (burstCount > capacity) problems.push_back("ParticleSystem.burstCount: more than capacity");
}

}  // namespace engine
