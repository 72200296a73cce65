#pragma once
// The geometry of one collider, in metres, in the collider's own frame (its
// object's position and rotation; the object's scale is already multiplied in).

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class ShapeKind { Box, Sphere, Capsule, Mesh };

// Triangles of a static mesh collider: three indices into `vertices` per triangle.
struct TriangleMesh {
    std::vector<Vec3> vertices;
    std::vector<uint32_t> indices;

    // A ramp: a box of `size` (metres) whose top face rises from the -X end (height 0)
    // to the +X end (full height), centred on the origin.
    static TriangleMesh wedge(const Vec3& size);
};

struct ColliderShape {
    ShapeKind kind = ShapeKind::Box;
    Vec3 center{0.0f};    // offset of the shape in the collider's frame, metres
    Vec3 size{1.0f};      // box: full extents, metres
    float radius = 0.5f;  // sphere and capsule, metres
    float height = 2.0f;  // capsule: full height including both caps, metres
    int direction = 1;    // capsule: axis 0 = X, 1 = Y, 2 = Z
    std::shared_ptr<const TriangleMesh> mesh;  // mesh only
};

// Smallest size, radius or mass that scene data may give; smaller values are raised to it.
inline constexpr float kMinPhysicalSize = 0.001f;

// Problems of a shape as readable sentences ("radius -1 is not positive"); empty
// when the shape is sound.
std::vector<std::string> shapeProblems(const ColliderShape& shape);
// The shape with sizes and radii raised to kMinPhysicalSize and a capsule at least
// as tall as it is wide.
ColliderShape clampedShape(const ColliderShape& shape);

}  // namespace engine
