#pragma once
// What the renderer draws in one frame: cameras, the sun and mesh instances. The
// render system fills these from the scene each frame; tests can fill them by hand.
//
// Frame: left-handed, Y up, +X right, +Z into the screen. A camera looks along its +Z.

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

// Built-in meshes. Every one fits the unit cube centred on its origin, so a scale of
// (w, h, d) gives a mesh of w by h by d metres.
//   Box      1 x 1 x 1 cube.
//   Wedge    ramp rising toward +X: bottom face full, slope from (-0.5, -0.5) to
//            (0.5, 0.5) in X-Y, vertical face at +X, extruded along Z.
//   Cylinder axis along Y, diameter 1, height 1.
//   Sphere   diameter 1.
//   Plane    1 x 1 in X-Z at y = 0, facing +Y (ground tiles).
//   Quad     1 x 1 in X-Y at z = 0, facing -Z (toward a camera looking along +Z).
enum class MeshShape : uint8_t { Box, Wedge, Cylinder, Sphere, Plane, Quad };
inline constexpr int kMeshShapeCount = 6;

// Reads a mesh name as scene files write it ("box", "wedge", ...); empty if unknown.
std::optional<MeshShape> meshShapeFromName(std::string_view name);
std::string_view meshShapeName(MeshShape shape);

// Part of the screen a camera draws into, as fractions of the screen, origin at the
// bottom-left corner.
struct Viewport {
    float x = 0.0f, y = 0.0f, width = 1.0f, height = 1.0f;
};

enum class ClearMode : uint8_t {
    Sky,         // vertical gradient from skyHorizon (bottom) to skyTop (top)
    SolidColor,  // background colour
    DepthOnly,   // keeps what earlier cameras drew, clears depth
    Nothing,
};

struct CameraView {
    Vec3 position{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fieldOfView = 60.0f;  // vertical, degrees
    // On a narrow screen (portrait) the vertical view widens until the horizontal one
    // is at least this wide, degrees; 0: the vertical view holds whatever the shape.
    float minHorizontalFieldOfView = 0.0f;
    float nearPlane = 0.3f;    // metres
    float farPlane = 1000.0f;  // metres
    Viewport viewport;
    ClearMode clear = ClearMode::Sky;
    Color background{0.19f, 0.30f, 0.47f, 1.0f};
    Color skyTop{0.32f, 0.55f, 0.86f, 1.0f};
    Color skyHorizon{0.78f, 0.86f, 0.94f, 1.0f};
    // Blurs the whole 3D image (behind pause and fail panels).
    bool blur = false;
    // Cameras draw in increasing depth order; the lowest is the main camera.
    int depth = 0;
};

struct SunLight {
    // Direction the light travels in (from the sun toward the ground), world space.
    Vec3 direction = glm::normalize(Vec3{0.35f, -1.0f, 0.45f});
    Color color{1.0f, 0.96f, 0.88f, 1.0f};
    float intensity = 1.0f;
    Color ambient{0.42f, 0.45f, 0.52f, 1.0f};
    bool shadows = true;
};

// Where a texture's coordinates come from: each face takes the two axes across it,
// in metres, so no mesh needs texture coordinates.
enum class TextureSpace : uint8_t {
    World,   // continuous across neighbouring meshes (ground, road): for what never moves
    Object,  // travels with the mesh: for what moves
};

struct MeshDraw {
    MeshShape shape = MeshShape::Box;
    // A mesh the renderer loaded from a model file, drawn instead of `shape`; -1 = none.
    int model = -1;
    Mat4 localToWorld{1.0f};
    // Colour with alpha; alpha below 1 draws blended, back to front.
    Color color;
    bool castShadow = true;
    // Layer of the renderer's texture array multiplied into the colour; -1 = none.
    int textureLayer = -1;
    float textureTile = 4.0f;  // metres one repeat of the texture covers
    TextureSpace textureSpace = TextureSpace::World;
    // Strength of the sun's highlight and the sky's sheen (car paint, water), 0..1.
    float specular = 0.0f;
    // Darkening of the mesh's lowest half metre, where it stands on the ground, 0..1.
    float contactShade = 0.0f;
    // Caller's id for the became-invisible report; 0 = not tracked.
    uint64_t visibilityKey = 0;
};

}  // namespace engine
