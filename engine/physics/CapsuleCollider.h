#pragma once
// A capsule collider: `height` metres end to end (caps included), `radius` metres,
// lying along the object's X (direction 0), Y (1) or Z (2) axis.

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    float radius() const { return capsuleRadius; }
    void setRadius(float metres) {
        capsuleRadius = metres;
        shapeChanged();
    }
    float height() const { return capsuleHeight; }
    void setHeight(float metres) {
        capsuleHeight = metres;
        shapeChanged();
    }
    int direction() const { return axis; }
    void setDirection(int value) {
        axis = value;
        shapeChanged();
    }
    ColliderShape designShape() const override;

private:
    float capsuleRadius = 0.5f;
    float capsuleHeight = 2.0f;
    int axis = 1;
};

}  // namespace engine
