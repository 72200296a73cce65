#pragma once
// A sphere collider of `radius` metres (scaled by the object's largest scale).

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    float radius() const { return sphereRadius; }
    void setRadius(float metres) {
        sphereRadius = metres;
        shapeChanged();
    }
    ColliderShape designShape() const override;

private:
    float sphereRadius = 0.5f;
};

}  // namespace engine
