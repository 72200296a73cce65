#pragma once
// A box collider: `size` is the box's full extent along the object's axes, metres.

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    const Vec3& size() const { return extent; }
    void setSize(const Vec3& value) {
        extent = value;
        shapeChanged();
    }
    ColliderShape designShape() const override;

private:
    Vec3 extent{1.0f};
};

}  // namespace engine
