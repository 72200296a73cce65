/*
 * Turns particles and trail ribbons into transformed unit quads, appended to the caller's list
 * with particles first. Both rely on the quad mesh facing -Z: particles take the camera's
 * rotation, while ribbon segments get their own axes from basis. Entries already in the list are
 * kept, and no quad added here casts a shadow.
 */
#include "engine/render/EffectMeshes.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

namespace {

// A rotation whose X axis runs along `along` and whose quad face (-Z) looks toward
// `facing`; both unit length, not parallel.
Mat4 basis(const Vec3& along, const Vec3& facing) {
    // Removes the part of facing that runs along the X axis, leaving the three axes at right
    // angles. With along +X and facing +Y, back is -Y and the Y column becomes +Z, so the quad
    // lies flat. Parallel inputs would leave a zero vector to normalize.
    const Vec3 back = glm::normalize(-facing + along * glm::dot(facing, along));
    Mat4 m{1.0f};
    m[0] = Vec4(along, 0.0f);
    m[1] = Vec4(glm::cross(back, along), 0.0f);
    m[2] = Vec4(back, 0.0f);
    return m;
}

}  // namespace

void appendEffectMeshes(const EffectDrawList& effects, const CameraView& camera,
                        std::vector<MeshDraw>& out) {
    // One rotation serves all particles, so they lie parallel to the image plane rather than
    // turning toward the camera's position.
    const Mat4 facingCamera = glm::mat4_cast(camera.rotation);
    for (const ParticleQuad& particle : effects.particles) {
        if (particle.size <= 0.0f || particle.color.a <= 0.0f) continue;
        MeshDraw quad;
        quad.shape = MeshShape::Quad;
        quad.localToWorld = glm::translate(Mat4{1.0f}, particle.position) * facingCamera *
                            glm::scale(Mat4{1.0f}, Vec3{particle.size, particle.size, 1.0f});
        quad.color = particle.color;
        quad.castShadow = false;
        out.push_back(quad);
    }
    for (const TrailRibbon& ribbon : effects.ribbons) {
        // A ribbon of n points gives up to n - 1 segments; adding to i instead of subtracting from
        // count keeps an empty ribbon from wrapping the unsigned bound.
        for (uint32_t i = ribbon.first; i + 1 < ribbon.first + ribbon.count; ++i) {
            const TrailPoint& from = effects.trailPoints[i];
            const TrailPoint& to = effects.trailPoints[i + 1];
            const Vec3 step = to.position - from.position;
            const float length = glm::length(step);
            // Points that coincide have no direction, and the division below would fail.
            if (length <= 1e-5f) continue;
            const Vec3 along = step / length;
            const Vec3 middle = (from.position + to.position) * 0.5f;
            Vec3 facing = ribbon.flat ? kUp : camera.position - middle;
            // The cross product's length is the sine of the angle times facing's length, so this
            // skips angles under about 0.0001 radians, where basis has no usable side. Flat
            // ribbons running straight along kUp are skipped too.
            if (glm::length(glm::cross(along, facing)) < 1e-4f * glm::length(facing))
                continue;  // seen end-on: nothing to draw
            facing = glm::normalize(facing);
            MeshDraw segment;
            segment.shape = MeshShape::Quad;
            // Length goes on X and mean width on Y: widths 0.4 and 0.2 give a quad 0.3 wide
            // throughout, so a taper shows as steps.
            segment.localToWorld =
                glm::translate(Mat4{1.0f}, middle) * basis(along, facing) *
                glm::scale(Mat4{1.0f}, Vec3{length, (from.width + to.width) * 0.5f, 1.0f});
            segment.color = from.color;
            // Alpha is averaged, 1.0 and 0.5 giving 0.75, while red, green and blue stay those of
            // the first point.
            segment.color.a = (from.color.a + to.color.a) * 0.5f;
            segment.castShadow = false;
            out.push_back(segment);
        }
    }
}

}  // namespace engine
