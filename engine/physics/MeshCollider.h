#pragma once
// A static triangle-mesh collider for ramps and track pieces: either a built-in
// mesh ("wedge": a ramp rising towards +X, "box") of `size` metres, or the
// designer's own `vertices` and `triangles` (three vertex indices each). Only level
// geometry: a mesh collider under a rigid body is left out with a warning.

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

class MeshCollider : public Collider {
public:
    const std::string& mesh() const { return builtIn; }
    void setMesh(std::string name);
    const Vec3& size() const { return extent; }
    void setSize(const Vec3& value);
    const std::vector<Vec3>& vertices() const { return points; }
    void setVertices(std::vector<Vec3> value);
    const std::vector<int>& triangles() const { return corners; }
    void setTriangles(std::vector<int> value);

    ColliderShape designShape() const override;
    void validate(std::vector<std::string>& problems) const override;

private:
    void rebuild();
    std::shared_ptr<const TriangleMesh> makeMesh() const;

    std::string builtIn = "wedge";  // empty: use vertices and triangles
    Vec3 extent{1.0f};
    std::vector<Vec3> points;
    std::vector<int> corners;
    std::shared_ptr<const TriangleMesh> built;
};

}  // namespace engine
