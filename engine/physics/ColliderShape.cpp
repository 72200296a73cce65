/*
 * Builds the triangles of a ramp and judges the numbers of a collider shape. shapeProblems() only
 * reports what is wrong and clampedShape() only returns a repaired copy, so a caller that wants
 * both the messages and a usable shape calls both. They share one test of what counts as positive,
 * which also turns away NaN and infinity.
 */
#include "engine/physics/ColliderShape.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace engine {

namespace {

bool positive(float value) { return std::isfinite(value) && value > 0.0f; }

// Infinity falls to the minimum just as NaN, zero and negative values do; 0.0004 is raised to
// 0.001 and 2 stays 2.
float atLeastMinimum(float value) {
    return positive(value) ? std::max(value, kMinPhysicalSize) : kMinPhysicalSize;
}

}  // namespace

TriangleMesh TriangleMesh::wedge(const Vec3& size) {
    // Half extents: a size of (2, 1, 4) puts the low edge at X -1, Y -0.5 and the high edge at X
    // 1, Y 0.5.
    const Vec3 h = size * 0.5f;
    TriangleMesh mesh;
    // Bottom face corners 0..3, the high edge at +X 4..5.
    mesh.vertices = {{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z},
                     {-h.x, -h.y, h.z},  {h.x, h.y, -h.z},  {h.x, h.y, h.z}};
    // Outward-facing (counter-clockwise seen from outside) triangles.
    mesh.indices = {0, 1, 2, 0, 2, 3,  // bottom
                    0, 3, 5, 0, 5, 4,  // slope
                    1, 4, 5, 1, 5, 2,  // high end
                    0, 4, 1,           // side at -Z
                    3, 2, 5};          // side at +Z
    return mesh;
}

std::vector<std::string> shapeProblems(const ColliderShape& shape) {
    std::vector<std::string> problems;
    auto check = [&problems](const char* name, float value) {
        if (!positive(value)) problems.push_back(fmt::format("{} {} is not positive", name, value));
    };
    switch (shape.kind) {
        case ShapeKind::Box:
            check("size.x", shape.size.x);
            check("size.y", shape.size.y);
            check("size.z", shape.size.z);
            break;
        case ShapeKind::Sphere:
            check("radius", shape.radius);
            break;
        case ShapeKind::Capsule:
            check("radius", shape.radius);
            check("height", shape.height);
            if (shape.direction < 0 || shape.direction > 2) {
                problems.push_back(fmt::format("direction {} is not 0, 1 or 2", shape.direction));
            }
            break;
        case ShapeKind::Mesh:
            // The null test has to come first, as the other checks read through the pointer.
            if (!shape.mesh || shape.mesh->indices.size() < 3) {
                problems.emplace_back("mesh has no triangles");
            } else {
                const auto count = static_cast<uint32_t>(shape.mesh->vertices.size());
                const bool inRange =
                    std::all_of(shape.mesh->indices.begin(), shape.mesh->indices.end(),
                                [count](uint32_t i) { return i < count; });
                if (!inRange) problems.emplace_back("mesh has indices past its vertices");
                if (shape.mesh->indices.size() % 3 != 0)
                    problems.emplace_back("mesh index count is not a multiple of 3");
            }
            break;
    }
    return problems;
}

ColliderShape clampedShape(const ColliderShape& shape) {
    ColliderShape result = shape;
    result.size = {atLeastMinimum(shape.size.x), atLeastMinimum(shape.size.y),
                   atLeastMinimum(shape.size.z)};
    result.radius = atLeastMinimum(shape.radius);
    // Uses the radius already raised above, so that both caps fit: radius 0.5 with height 0.6
    // gives height 1, which leaves no straight part between the caps.
    result.height = std::max(atLeastMinimum(shape.height), 2.0f * result.radius);
    result.direction = std::clamp(shape.direction, 0, 2);
    // One bad coordinate drops the whole offset, not just that axis.
    if (!std::isfinite(result.center.x) || !std::isfinite(result.center.y) ||
        !std::isfinite(result.center.z)) {
        result.center = Vec3{0.0f};
    }
    return result;
}

}  // namespace engine
