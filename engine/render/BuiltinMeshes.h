#pragma once
// Private: vertex data of the built-in meshes, made once at start-up.

#include <cstdint>
#include <vector>

#include "engine/render/RenderItems.h"

namespace engine {

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint16_t> indices;
    // Local bounds, metres.
    Vec3 boundsMin{0.0f}, boundsMax{0.0f};
};

// Triangles wound counter-clockwise as seen from outside in the left-handed frame,
// the winding the renderer treats as front-facing.
MeshData buildMesh(MeshShape shape);

}  // namespace engine
