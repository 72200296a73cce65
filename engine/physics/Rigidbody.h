#pragma once
// A rigid body on a scene object: it moves the object and everything below it,
// and the colliders there give it its shape. Drag is applied each physics step as
// v <- v / (1 + drag * dt). Moving the object's transform from game code teleports
// a dynamic body and sweeps a kinematic one there (pushing what is in the way).

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsIds.h"
#include "engine/physics/PhysicsSimulation.h"

namespace engine {

class PhysicsWorld;

class Rigidbody : public Component {
public:
    float mass() const { return settings.mass; }  // kilograms
    void setMass(float kilograms);
    float drag() const { return settings.drag; }  // per second
    void setDrag(float perSecond);
    float angularDrag() const { return settings.angularDrag; }  // per second
    void setAngularDrag(float perSecond);
    bool isKinematic() const { return settings.isKinematic; }
    void setKinematic(bool value);
    bool useGravity() const { return settings.useGravity; }
    void setUseGravity(bool value);
    // In the object's frame, metres.
    const Vec3& centerOfMass() const { return settings.centerOfMass; }
    void setCenterOfMass(const Vec3& local);
    float maxAngularVelocity() const { return settings.maxAngularVelocity; }  // rad/s
    void setMaxAngularVelocity(float radiansPerSecond);

    Vec3 velocity() const;  // metres per second
    void setVelocity(const Vec3& value);
    Vec3 angularVelocity() const;  // radians per second, world axes
    void setAngularVelocity(const Vec3& value);
    // Velocity of the body at a world point, metres per second.
    Vec3 pointVelocity(const Vec3& worldPoint) const;

    // The body's pose (that of its object), metres.
    Vec3 position() const;
    Quat rotation() const;
    // Moves the body at the next physics step: a kinematic body travels there,
    // a dynamic one is placed there.
    void movePosition(const Vec3& position);
    void moveRotation(const Quat& rotation);

    // Forces act on the next step. World axes unless named relative (body axes).
    void addForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void addRelativeForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(const Vec3& force, const Vec3& worldPoint,
                            ForceMode mode = ForceMode::Force);
    void addTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    void addRelativeTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);

    void onActiveInHierarchyChanged(bool active) override;
    void onDetached() override;
    void validate(std::vector<std::string>& problems) const override;

private:
    friend class PhysicsWorld;
    PhysicsSimulation* simulation() const;

    BodySettings settings;
    Vec3 startVelocity{0.0f};
    Vec3 startSpin{0.0f};

    // Kept by the physics world while the body takes part.
    PhysicsWorld* physics = nullptr;
    BodyId id;
    uint64_t seenVersion = 0;  // transform version after the last step
};

}  // namespace engine
