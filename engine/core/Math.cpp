#include "engine/core/Math.h"

#include <cmath>

namespace engine {

namespace {
float wrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    if (wrapped >= 360.0f) wrapped -= 360.0f;
    return wrapped;
}
}  // namespace

Quat quatFromEuler(const Vec3& degrees) {
    const Vec3 r = glm::radians(degrees);
    const Quat aroundX = glm::angleAxis(r.x, kRight);
    const Quat aroundY = glm::angleAxis(r.y, kUp);
    const Quat aroundZ = glm::angleAxis(r.z, kForward);
    return aroundY * aroundX * aroundZ;
}

Vec3 eulerFromQuat(const Quat& q) {
    // Rotation matrix of Y*X*Z; solve for the three angles.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[col][row]; element (row 1, col 2) = -sin(x)
    const float sinX = -m[2][1];
    float x, y, z;
    if (std::fabs(sinX) < 0.99999f) {
        x = std::asin(sinX);
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold the roll into the yaw.
        x = sinX > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {wrapDegrees(glm::degrees(x)), wrapDegrees(glm::degrees(y)),
            wrapDegrees(glm::degrees(z))};
}

}  // namespace engine
