#pragma once
// A wheel of a rigid body: a ray-cast suspension along the wheel object's -Y, with
// a tyre rolling along its +Z. `center` (object frame) is the top of the
// suspension travel. Wheels send no contact messages.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/FrictionCurve.h"
#include "engine/physics/PhysicsIds.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Wheel.h"

namespace engine {

class Collider;
class PhysicsWorld;

// Spring settings of a suspension.
struct JointSpring {
    float spring = 35000.0f;      // newtons per metre
    float damper = 4500.0f;       // newtons per metre per second
    float targetPosition = 0.5f;  // 0 fully extended .. 1 fully compressed
};

struct WheelGroundHit {
    Vec3 point{0.0f};  // world, metres
    Vec3 normal{0.0f, 1.0f, 0.0f};
    Collider* collider = nullptr;
    float force = 0.0f;  // newtons
    float forwardSlip = 0.0f;
    float sidewaysSlip = 0.0f;
};

class WheelCollider : public Component {
public:
    // Settings.
    float radius() const { return model.settings.radius; }  // metres
    void setRadius(float metres);
    float mass() const { return model.settings.mass; }  // kilograms
    void setMass(float kilograms);
    float suspensionDistance() const { return model.settings.suspensionDistance; }  // metres
    void setSuspensionDistance(float metres);
    JointSpring suspensionSpring() const;
    void setSuspensionSpring(const JointSpring& value);
    float wheelDampingRate() const { return model.settings.dampingRate; }  // N m per rad/s
    void setWheelDampingRate(float value);
    const FrictionCurve& forwardFriction() const { return model.settings.forwardFriction; }
    void setForwardFriction(const FrictionCurve& curve);
    const FrictionCurve& sidewaysFriction() const { return model.settings.sidewaysFriction; }
    void setSidewaysFriction(const FrictionCurve& curve);
    const Vec3& center() const { return mountOffset; }  // object frame, metres
    void setCenter(const Vec3& value);

    // Inputs, newton metres; steering is always 0 in this game (degrees).
    float motorTorque() const { return model.motorTorque; }
    void setMotorTorque(float newtonMetres);
    float brakeTorque() const { return model.brakeTorque; }
    void setBrakeTorque(float newtonMetres);
    float steerAngle() const { return 0.0f; }

    // Results of the last physics step.
    bool isGrounded() const;
    // False, leaving `hit` alone, when the wheel is off the ground.
    bool getGroundHit(WheelGroundHit& hit) const;
    float rpm() const;              // revolutions per minute
    float angularVelocity() const;  // radians per second
    // The wheel's centre on its suspension and its rotation with the spin, world.
    void getWorldPose(Vec3& position, Quat& rotation) const;
    Rigidbody* attachedRigidbody() const { return body.get(); }

    void onActiveInHierarchyChanged(bool active) override;
    void onDetached() override;
    void validate(std::vector<std::string>& problems) const override;

private:
    friend class PhysicsWorld;
    // The wheel the step works on while live, else this component's own copy.
    Wheel& current();
    const Wheel& current() const;
    void settingsChanged();

    Wheel model;  // settings and inputs while not in the world
    Vec3 mountOffset{0.0f};

    PhysicsWorld* physics = nullptr;
    WheelId id;
    Ref<Rigidbody> body;
};

}  // namespace engine
