#pragma once
// Math types of the game: GLM vectors and quaternions in a left-handed, Y-up frame
// (+X right, +Y up, +Z into the screen; a car facing +X has yaw 90 degrees).

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// Linear RGBA colour, each channel 0..1.
struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
    bool operator==(const Color&) const = default;
};

enum class Space { Self, World };

// Rotation from Euler angles in degrees, applied Z first, then X, then Y.
Quat quatFromEuler(const Vec3& degrees);
// Euler angles in degrees (each in [0, 360)) of a rotation, inverse of quatFromEuler.
Vec3 eulerFromQuat(const Quat& rotation);

inline constexpr Vec3 kForward{0.0f, 0.0f, 1.0f};
inline constexpr Vec3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 kRight{1.0f, 0.0f, 0.0f};

}  // namespace engine
