/*
 * Turns a built-in name or the designer's own vertex and index lists into an immutable triangle
 * mesh for a collider. Each setter stores its value and rebuilds the mesh at once, and
 * designShape() hands out the shared result. Unknown names and bad indices do not stop the
 * building; they are left for the checks to report.
 */
#include "engine/physics/MeshCollider.h"

#include <spdlog/spdlog.h>

#include "engine/core/SceneObject.h"

namespace engine {

namespace {

TriangleMesh boxMesh(const Vec3& size) {
    const Vec3 h = size * 0.5f;
    TriangleMesh mesh;
    // Bits 0, 1 and 2 of the corner number choose the +X, +Y and +Z side, so corner 5 (binary 101)
    // is (h.x, -h.y, h.z).
    for (int i = 0; i < 8; ++i) {
        mesh.vertices.push_back({(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z});
    }
    // Two outward-facing triangles per face.
    mesh.indices = {0, 4, 6, 0, 6, 2, 1, 3, 7, 1, 7, 5, 0, 1, 5, 0, 5, 4,
                    2, 6, 7, 2, 7, 3, 0, 2, 3, 0, 3, 1, 4, 5, 7, 4, 7, 6};
    return mesh;
}

}  // namespace

void MeshCollider::setMesh(std::string name) {
    builtIn = std::move(name);
    rebuild();
}

void MeshCollider::setSize(const Vec3& value) {
    extent = value;
    rebuild();
}

void MeshCollider::setVertices(std::vector<Vec3> value) {
    points = std::move(value);
    rebuild();
}

void MeshCollider::setTriangles(std::vector<int> value) {
    corners = std::move(value);
    rebuild();
}

void MeshCollider::rebuild() {
    // The mesh is replaced, not edited, so a shape handed out earlier keeps the one it points to.
    // It is stored before shapeChanged() so that designShape() returns the new one from then on.
    built = makeMesh();
    shapeChanged();
}

std::shared_ptr<const TriangleMesh> MeshCollider::makeMesh() const {
    TriangleMesh mesh;
    if (builtIn == "wedge" || builtIn == "box") {
        ColliderShape given;
        given.size = extent;
        const ColliderShape box = clampedShape(given);
        if (box.size != extent) {
            spdlog::warn("physics: MeshCollider size is not positive; raised to {}",
                         kMinPhysicalSize);
        }
        mesh = builtIn == "wedge" ? TriangleMesh::wedge(box.size) : boxMesh(box.size);
    } else if (builtIn.empty()) {
        mesh.vertices = points;
        for (int corner : corners) {
            // A negative index is as wrong as one past the end; both are reported.
            mesh.indices.push_back(corner < 0 ? UINT32_MAX : static_cast<uint32_t>(corner));
        }
    }
    // An unknown name arrives here with an empty mesh, which shapeProblems() reports as having no
    // triangles.
    return std::make_shared<const TriangleMesh>(std::move(mesh));
}

ColliderShape MeshCollider::designShape() const {
    ColliderShape shape;
    shape.kind = ShapeKind::Mesh;
    shape.center = center();
    // Nothing is stored until a setter has run; until then each call makes a new mesh.
    shape.mesh = built ? built : makeMesh();
    return shape;
}

void MeshCollider::validate(std::vector<std::string>& problems) const {
    if (object().componentAbove<Rigidbody>() != nullptr) {
        problems.emplace_back(
            "MeshCollider: under a Rigidbody, where only level geometry may have meshes");
    }
    if (!builtIn.empty() && builtIn != "wedge" && builtIn != "box") {
        problems.push_back("MeshCollider: mesh '" + builtIn +
                           "' is not \"wedge\", \"box\" or empty");
        return;
    }
    if (!builtIn.empty()) {
        for (int axis = 0; axis < 3; ++axis) {
            // Written as a negation so that NaN is reported too.
            if (!(extent[axis] > 0.0f)) {
                problems.push_back("MeshCollider: size[" + std::to_string(axis) +
                                   "] is not positive");
            }
        }
        return;
    }
    Collider::validate(problems);
}

}  // namespace engine
