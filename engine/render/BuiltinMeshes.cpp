/*
 * Generates the vertices, indices and bounds of the built-in shapes, and maps shapes to their
 * names and back. buildMesh hands one MeshBuilder to the function for the chosen shape, which adds
 * vertices and then triangles that refer to them by index; finish then computes the bounds and
 * gives the mesh away. The solids span -0.5 to 0.5 on their axes, so an instance's scale is its
 * size. Winding is settled per triangle from an outward direction, which leaves the shape
 * functions free to list corners in either turning direction.
 */
#include "engine/render/BuiltinMeshes.h"

#include <array>
#include <cmath>

namespace engine {

namespace {

// Both steps come to 15 degrees: 360 / 24 around the axis and 180 / 12 from pole to pole.
constexpr int kRoundSegments = 24;
constexpr int kSphereRings = 12;

// Collects one mesh. Indices are 16 bits wide, so a mesh must stay within 65536 vertices; the
// sphere, with 12 * 24 * 4 = 1152, is far below that. Use a builder for a single mesh, since
// finish moves the data out.
class MeshBuilder {
public:
    // The normal may have any length except zero, which cannot be normalized. The returned index
    // is what triangle expects.
    uint16_t vertex(const Vec3& position, const Vec3& normal) {
        mesh.vertices.push_back({position, glm::normalize(normal)});
        return static_cast<uint16_t>(mesh.vertices.size() - 1);
    }

    // Adds a triangle facing `outward`; fixes the winding so it is front-facing.
    void triangle(uint16_t a, uint16_t b, uint16_t c, const Vec3& outward) {
        const Vec3& pa = mesh.vertices[a].position;
        const Vec3 turn =
            glm::cross(mesh.vertices[b].position - pa, mesh.vertices[c].position - pa);
        // In a left-handed frame a counter-clockwise triangle seen from outside has its
        // right-handed cross product pointing inward.
        if (glm::dot(turn, outward) > 0.0f) std::swap(b, c);
        mesh.indices.insert(mesh.indices.end(), {a, b, c});
    }

    // Flat polygon (convex, corners in order) with one normal.
    void face(std::initializer_list<Vec3> corners, const Vec3& normal) {
        // Room for eight corners; the loop below does not check, so a longer list would write past
        // the array.
        std::array<uint16_t, 8> ids{};
        size_t count = 0;
        for (const Vec3& corner : corners) ids[count++] = vertex(corner, normal);
        // A fan around the first corner: four corners give 0 1 2 and 0 2 3. This covers the
        // polygon correctly only if it is convex.
        for (size_t i = 1; i + 1 < count; ++i) triangle(ids[0], ids[i], ids[i + 1], normal);
    }

    MeshData finish() {
        // Starts inside out so that the first vertex replaces both ends. A mesh without vertices
        // would keep these inverted bounds.
        mesh.boundsMin = Vec3{1e9f};
        mesh.boundsMax = Vec3{-1e9f};
        for (const auto& v : mesh.vertices) {
            mesh.boundsMin = glm::min(mesh.boundsMin, v.position);
            mesh.boundsMax = glm::max(mesh.boundsMax, v.position);
        }
        return std::move(mesh);
    }

private:
    MeshData mesh;
};

void addBox(MeshBuilder& b) {
    const float h = 0.5f;
    b.face({{-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h}}, {0, 0, -1});
    b.face({{-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}}, {0, 0, 1});
    b.face({{-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h}}, {-1, 0, 0});
    b.face({{h, -h, -h}, {h, -h, h}, {h, h, h}, {h, h, -h}}, {1, 0, 0});
    b.face({{-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}}, {0, -1, 0});
    b.face({{-h, h, -h}, {h, h, -h}, {h, h, h}, {-h, h, h}}, {0, 1, 0});
}

// A ramp rising toward +X, from the bottom edge at x = -0.5 to the top edge at x = 0.5. The slope
// takes the place of the box's top and -X faces, and its normal (-1, 1, 0) is brought to unit
// length by vertex.
void addWedge(MeshBuilder& b) {
    const float h = 0.5f;
    b.face({{-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}}, {0, -1, 0});
    b.face({{h, -h, -h}, {h, -h, h}, {h, h, h}, {h, h, -h}}, {1, 0, 0});
    b.face({{-h, -h, -h}, {h, h, -h}, {h, h, h}, {-h, -h, h}}, {-1, 1, 0});
    b.face({{-h, -h, -h}, {h, -h, -h}, {h, h, -h}}, {0, 0, -1});
    b.face({{-h, -h, h}, {h, -h, h}, {h, h, h}}, {0, 0, 1});
}

// The axis is Y. Rim points are added separately for the side and the caps because their normals
// differ: radial ones shade the side as round, vertical ones keep the caps flat with a hard edge
// between.
void addCylinder(MeshBuilder& b) {
    const float r = 0.5f, h = 0.5f;
    const uint16_t topCentre = b.vertex({0, h, 0}, {0, 1, 0});
    const uint16_t bottomCentre = b.vertex({0, -h, 0}, {0, -1, 0});
    for (int i = 0; i < kRoundSegments; ++i) {
        const float a0 = 2.0f * glm::pi<float>() * i / kRoundSegments;
        const float a1 = 2.0f * glm::pi<float>() * (i + 1) / kRoundSegments;
        const Vec3 d0{std::cos(a0), 0, std::sin(a0)}, d1{std::cos(a1), 0, std::sin(a1)};
        const uint16_t s0 = b.vertex(d0 * r + Vec3{0, -h, 0}, d0),
                       s1 = b.vertex(d1 * r + Vec3{0, -h, 0}, d1);
        const uint16_t s2 = b.vertex(d1 * r + Vec3{0, h, 0}, d1),
                       s3 = b.vertex(d0 * r + Vec3{0, h, 0}, d0);
        // Points out through the middle of the segment; its length does not matter, as triangle
        // uses just the sign of the dot product.
        const Vec3 side = d0 + d1;
        b.triangle(s0, s1, s2, side);
        b.triangle(s0, s2, s3, side);
        b.triangle(topCentre, b.vertex(d0 * r + Vec3{0, h, 0}, {0, 1, 0}),
                   b.vertex(d1 * r + Vec3{0, h, 0}, {0, 1, 0}), {0, 1, 0});
        b.triangle(bottomCentre, b.vertex(d0 * r + Vec3{0, -h, 0}, {0, -1, 0}),
                   b.vertex(d1 * r + Vec3{0, -h, 0}, {0, -1, 0}), {0, -1, 0});
    }
}

void addSphere(MeshBuilder& b) {
    const float r = 0.5f;
    // Unit direction from the centre: ring 0 is +Y, ring 6 the equator and ring 12 is -Y. It
    // serves as the normal and, times r, as the position, so neighbouring cells get equal normals
    // and shade smoothly without sharing vertices.
    const auto at = [](int ring, int segment) {
        const float polar = glm::pi<float>() * ring / kSphereRings;
        const float azimuth = 2.0f * glm::pi<float>() * segment / kRoundSegments;
        return Vec3{std::sin(polar) * std::cos(azimuth), std::cos(polar),
                    std::sin(polar) * std::sin(azimuth)};
    };
    for (int ring = 0; ring < kSphereRings; ++ring) {
        for (int segment = 0; segment < kRoundSegments; ++segment) {
            const Vec3 d00 = at(ring, segment), d01 = at(ring, segment + 1);
            const Vec3 d10 = at(ring + 1, segment), d11 = at(ring + 1, segment + 1);
            const uint16_t v00 = b.vertex(d00 * r, d00), v01 = b.vertex(d01 * r, d01);
            const uint16_t v10 = b.vertex(d10 * r, d10), v11 = b.vertex(d11 * r, d11);
            const Vec3 outward = d00 + d01 + d10 + d11;
            if (ring > 0) b.triangle(v00, v10, v11, outward);
            if (ring + 1 < kSphereRings) b.triangle(v00, v11, v01, outward);
        }
    }
}

}  // namespace

MeshData buildMesh(MeshShape shape) {
    MeshBuilder b;
    const float h = 0.5f;
    switch (shape) {
        case MeshShape::Box:
            addBox(b);
            break;
        case MeshShape::Wedge:
            addWedge(b);
            break;
        case MeshShape::Cylinder:
            addCylinder(b);
            break;
        case MeshShape::Sphere:
            addSphere(b);
            break;
        // The two flat shapes have a single visible side: the plane faces +Y and the quad -Z.
        // Their bounds have no thickness on that axis.
        case MeshShape::Plane:
            b.face({{-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}}, {0, 1, 0});
            break;
        case MeshShape::Quad:
            b.face({{-h, -h, 0}, {h, -h, 0}, {h, h, 0}, {-h, h, 0}}, {0, 0, -1});
            break;
    }
    return b.finish();
}

namespace {
// Must follow the order of MeshShape, because both lookups below use the enum value as the index.
constexpr std::array<std::string_view, kMeshShapeCount> kMeshNames{"box",    "wedge", "cylinder",
                                                                   "sphere", "plane", "quad"};
}

// The match is exact and case-sensitive: "box" is found, "Box" gives nullopt.
std::optional<MeshShape> meshShapeFromName(std::string_view name) {
    for (int i = 0; i < kMeshShapeCount; ++i) {
        if (kMeshNames[i] == name) return static_cast<MeshShape>(i);
    }
    return std::nullopt;
}

std::string_view meshShapeName(MeshShape shape) { return kMeshNames[static_cast<size_t>(shape)]; }

}  // namespace engine
