#pragma once
// The small pieces of motion maths the cameras share: clamped interpolation,
// bounded moves, angles that wrap, and random offsets for the shake.

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace camera_math {

// a + (b - a) * t, with t clamped to [0, 1].
inline float lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

inline engine::Vec3 lerp(const engine::Vec3& a, const engine::Vec3& b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

// `from` moved straight toward `to` by at most `maxDistance` metres, never past it.
inline engine::Vec3 moveTowards(const engine::Vec3& from, const engine::Vec3& to,
                                float maxDistance) {
    const engine::Vec3 gap = to - from;
    const float distance = glm::length(gap);
    if (distance <= maxDistance || distance == 0.0f) return to;
    return from + gap / distance * maxDistance;
}

// An angle in degrees brought into [-180, 180).
inline float wrapAngle(float degrees) {
    const float wrapped = std::fmod(degrees + 180.0f, 360.0f);
    return (wrapped < 0.0f ? wrapped + 360.0f : wrapped) - 180.0f;
}

// From one angle toward another along the shorter arc, by fraction t (clamped);
// degrees, the result not wrapped.
inline float lerpAngle(float from, float to, float t) {
    return from + wrapAngle(to - from) * std::clamp(t, 0.0f, 1.0f);
}

// A uniformly random point inside the unit sphere, drawn from the world's generator.
inline engine::Vec3 insideUnitSphere(engine::Random& random) {
    for (;;) {
        const engine::Vec3 point{random.range(-1.0f, 1.0f), random.range(-1.0f, 1.0f),
                                 random.range(-1.0f, 1.0f)};
        if (glm::dot(point, point) <= 1.0f) return point;
    }
}

}  // namespace camera_math
