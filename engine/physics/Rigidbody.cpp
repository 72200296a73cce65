/*
 * Holds a rigid body's settings and hands changes on to the physics simulation while the body
 * takes part in one. Setters store the value first and then forward it, so the getters answer the
 * same with or without a simulation. Velocities live in the simulation once there is one, and in
 * the start fields until then. Forces and moves are not stored here: without a simulation they are
 * dropped. Becoming active attaches the body to the world's physics; becoming inactive or being
 * detached takes it out.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

// Null unless the body has both a physics world and a valid id, so callers must test the result on
// each use and not keep it.
PhysicsSimulation* Rigidbody::simulation() const {
    return physics != nullptr && id.valid() ? &physics->simulation() : nullptr;
}

void Rigidbody::setMass(float kilograms) {
    settings.mass = kilograms;
    if (auto* sim = simulation()) sim->setMass(id, kilograms);
}

void Rigidbody::setDrag(float perSecond) {
    settings.drag = perSecond;
    if (auto* sim = simulation()) sim->setDrag(id, perSecond);
}

void Rigidbody::setAngularDrag(float perSecond) {
    settings.angularDrag = perSecond;
    if (auto* sim = simulation()) sim->setAngularDrag(id, perSecond);
}

void Rigidbody::setKinematic(bool value) {
    settings.isKinematic = value;
    if (auto* sim = simulation()) sim->setKinematic(id, value);
}

void Rigidbody::setUseGravity(bool value) {
    settings.useGravity = value;
    if (auto* sim = simulation()) sim->setUseGravity(id, value);
}

void Rigidbody::setCenterOfMass(const Vec3& local) {
    settings.centerOfMass = local;
    if (auto* sim = simulation()) sim->setCenterOfMass(id, local);
}

void Rigidbody::setMaxAngularVelocity(float radiansPerSecond) {
    settings.maxAngularVelocity = radiansPerSecond;
    if (auto* sim = simulation()) sim->setMaxAngularVelocity(id, radiansPerSecond);
}

Vec3 Rigidbody::velocity() const {
    const auto* sim = simulation();
    return sim ? sim->velocity(id) : startVelocity;
}

// While simulated, only the simulation's value changes; startVelocity keeps what it had.
void Rigidbody::setVelocity(const Vec3& value) {
    if (auto* sim = simulation()) {
        sim->setVelocity(id, value);
    } else {
        startVelocity = value;
    }
}

Vec3 Rigidbody::angularVelocity() const {
    const auto* sim = simulation();
    return sim ? sim->angularVelocity(id) : startSpin;
}

void Rigidbody::setAngularVelocity(const Vec3& value) {
    if (auto* sim = simulation()) {
        sim->setAngularVelocity(id, value);
    } else {
        startSpin = value;
    }
}

Vec3 Rigidbody::pointVelocity(const Vec3& worldPoint) const {
    const auto* sim = simulation();
    return sim ? sim->pointVelocity(id, worldPoint) : startVelocity;
}

// While simulated this is the simulation's pose, not the transform's.
Vec3 Rigidbody::position() const {
    const auto* sim = simulation();
    return sim ? sim->pose(id).position : transform().worldPosition();
}

Quat Rigidbody::rotation() const {
    const auto* sim = simulation();
    return sim ? sim->pose(id).rotation : transform().worldRotation();
}

void Rigidbody::movePosition(const Vec3& target) {
    if (auto* sim = simulation()) sim->movePosition(id, target);
}

void Rigidbody::moveRotation(const Quat& target) {
    if (auto* sim = simulation()) sim->moveRotation(id, target);
}

void Rigidbody::addForce(const Vec3& force, ForceMode mode) {
    if (auto* sim = simulation()) sim->addForce(id, force, mode);
}

void Rigidbody::addRelativeForce(const Vec3& force, ForceMode mode) {
    // The force is turned from body to world axes by the simulated rotation: with a quarter turn
    // about +Y, (0, 0, 1) is pushed as (1, 0, 0).
    if (auto* sim = simulation()) sim->addForce(id, sim->pose(id).rotation * force, mode);
}

void Rigidbody::addForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode) {
    if (auto* sim = simulation()) sim->addForceAtPosition(id, force, worldPoint, mode);
}

void Rigidbody::addTorque(const Vec3& torque, ForceMode mode) {
    if (auto* sim = simulation()) sim->addTorque(id, torque, mode);
}

void Rigidbody::addRelativeTorque(const Vec3& torque, ForceMode mode) {
    if (auto* sim = simulation()) sim->addRelativeTorque(id, torque, mode);
}

void Rigidbody::onActiveInHierarchyChanged(bool active) {
    if (active) {
        // A world without a physics service leaves the body unattached, and the accessors go on
        // using the stored values.
        if (PhysicsWorld* world = Object::world().services().physics) world->attach(*this);
    } else if (physics != nullptr) {
        physics->detach(*this);
    }
}

void Rigidbody::onDetached() {
    if (physics != nullptr) physics->detach(*this);
}

// Only appends to the list and corrects nothing. The comparisons are negated so that NaN, which
// fails every comparison, is reported too.
void Rigidbody::validate(std::vector<std::string>& problems) const {
    if (!(std::isfinite(settings.mass) && settings.mass > 0.0f)) {
        problems.push_back(fmt::format("Rigidbody: mass {} is not positive", settings.mass));
    }
    if (!(settings.drag >= 0.0f))
        problems.push_back(fmt::format("Rigidbody: drag {} is negative", settings.drag));
    if (!(settings.angularDrag >= 0.0f)) {
        problems.push_back(
            fmt::format("Rigidbody: angularDrag {} is negative", settings.angularDrag));
    }
}

}  // namespace engine
