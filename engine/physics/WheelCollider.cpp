/*
 * Puts a scene component's wheel settings and torques in front of the wheel that the physics
 * simulation steps. The settings and torque setters write the component's own copy, `model`,
 * first; while there is a world and a valid id, the value then goes on to the simulated wheel.
 * Settings travel as one clamped block, torques one by one and unclamped. Ground contact and spin
 * are read back through current(). Activation attaches the component to the world, deactivation or
 * detaching takes it out.
 */
#include "engine/physics/WheelCollider.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Wheel& WheelCollider::current() {
    return physics != nullptr && id.valid() ? physics->simulation().wheel(id) : model;
}

const Wheel& WheelCollider::current() const {
    return physics != nullptr && id.valid() ? physics->simulation().wheel(id) : model;
}

// The live wheel takes the settings as the designer gave them, made safe.
void WheelCollider::settingsChanged() {
    // Only the live copy is clamped. `model` keeps the raw values, so a mass set to -5 reads back
    // as -5 and validate() can report it, while the simulated wheel gets kMinPhysicalSize.
    if (physics != nullptr && id.valid())
        physics->simulation().wheel(id).settings = clampedWheel(model.settings);
}

void WheelCollider::setRadius(float metres) {
    model.settings.radius = metres;
    settingsChanged();
}

void WheelCollider::setMass(float kilograms) {
    model.settings.mass = kilograms;
    settingsChanged();
}

void WheelCollider::setSuspensionDistance(float metres) {
    model.settings.suspensionDistance = metres;
    settingsChanged();
}

JointSpring WheelCollider::suspensionSpring() const {
    const WheelSettings& s = model.settings;
    return {s.spring, s.damper, s.targetPosition};
}

void WheelCollider::setSuspensionSpring(const JointSpring& value) {
    model.settings.spring = value.spring;
    model.settings.damper = value.damper;
    model.settings.targetPosition = value.targetPosition;
    // Sent once, after all three values are stored, so the simulated wheel never gets a new spring
    // with an old damper.
    settingsChanged();
}

void WheelCollider::setWheelDampingRate(float value) {
    model.settings.dampingRate = value;
    settingsChanged();
}

void WheelCollider::setForwardFriction(const FrictionCurve& curve) {
    model.settings.forwardFriction = curve;
    settingsChanged();
}

void WheelCollider::setSidewaysFriction(const FrictionCurve& curve) {
    model.settings.sidewaysFriction = curve;
    settingsChanged();
}

void WheelCollider::setCenter(const Vec3& value) {
    mountOffset = value;
    // WheelSettings holds no mount point, so settingsChanged() could not carry a new centre; the
    // wheel leaves the world and joins again instead. The local pointer still serves attach() if
    // detach() clears `physics`.
    if (PhysicsWorld* world = physics) {
        world->detach(*this);
        world->attach(*this);
    }
}

void WheelCollider::setMotorTorque(float newtonMetres) {
    model.motorTorque = newtonMetres;
    // Torques are not part of WheelSettings, so they are written directly. Without a simulated
    // wheel this is the same `model` field again.
    current().motorTorque = newtonMetres;
}

void WheelCollider::setBrakeTorque(float newtonMetres) {
    model.brakeTorque = newtonMetres;
    current().brakeTorque = newtonMetres;
}

bool WheelCollider::isGrounded() const { return current().isGrounded(); }

bool WheelCollider::getGroundHit(WheelGroundHit& hit) const {
    const Wheel& wheel = current();
    if (!wheel.isGrounded()) return false;
    const WheelContact& ground = wheel.groundHit();
    hit.point = ground.point;
    hit.normal = ground.normal;
    // The contact names its collider by id; the world turns that into a component pointer.
    hit.collider = physics != nullptr ? physics->colliderOf(ground.collider) : nullptr;
    hit.force = ground.force;
    hit.forwardSlip = ground.forwardSlip;
    hit.sidewaysSlip = ground.sidewaysSlip;
    return true;
}

float WheelCollider::rpm() const { return current().rpm(); }

float WheelCollider::angularVelocity() const { return current().angularVelocity(); }

void WheelCollider::getWorldPose(Vec3& position, Quat& rotation) const {
    if (physics != nullptr && id.valid()) {
        const Pose pose = physics->simulation().wheelPose(id);
        position = pose.position;
        rotation = pose.rotation;
        return;
    }
    // Not on a body: where the suspension hangs fully extended.
    position = transform().transformPoint(mountOffset) -
               transform().up() * model.settings.suspensionDistance;
    rotation = transform().worldRotation();
}

void WheelCollider::onActiveInHierarchyChanged(bool active) {
    if (active) {
        // With no physics service nothing is attached, and current() goes on answering with
        // `model`.
        if (PhysicsWorld* world = Object::world().services().physics) world->attach(*this);
    } else if (physics != nullptr) {
        physics->detach(*this);
    }
}

void WheelCollider::onDetached() {
    if (physics != nullptr) physics->detach(*this);
}

void WheelCollider::validate(std::vector<std::string>& problems) const {
    for (const std::string& problem : wheelProblems(model.settings))
        problems.push_back("WheelCollider: " + problem);
    if (object().componentAbove<Rigidbody>() == nullptr) {
        problems.emplace_back("WheelCollider: no Rigidbody at or above its object");
    }
}

}  // namespace engine
