/*
 * Projects the forward direction onto the plane and turns the rotation about the axis
 * perpendicular to both.
 */
#include "vehicle/PlayPlane.h"

#include <cmath>

engine::Quat facingAlongTheTrack(const engine::Quat& rotation) {
    const engine::Vec3 forward = rotation * engine::kForward;
    engine::Vec3 inPlane{forward.x, forward.y, 0.0f};
    const float length = glm::length(inPlane);
    // A forward pointing straight across has no direction in the plane to turn to, and dividing by
    // its length would fail; one already in the plane needs no turn.
    if (length < 1e-4f || std::fabs(forward.z) < 1e-6f) return rotation;
    inPlane /= length;
    const engine::Vec3 axis = glm::cross(forward, inPlane);
    const float axisLength = glm::length(axis);
    if (axisLength < 1e-7f) return rotation;
    // Forward (0.8, 0, 0.6) projects to (1, 0, 0), giving atan2(0.6, 0.8), about 37 degrees.
    const float angle = std::atan2(axisLength, glm::dot(forward, inPlane));
    return glm::normalize(glm::angleAxis(angle, axis / axisLength) * rotation);
}
