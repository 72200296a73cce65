/*
 * Describes the physics component types and two small value structs to a type registry, so that
 * code holding only a name can read and write their values. The structs expose their data members
 * directly, while the components go through getter and setter pairs, so a write runs the
 * component's own setter. The box, sphere, capsule and mesh colliders share one helper for their
 * common properties and then chain their own onto the builder it hands back. The wheel collider is
 * described separately, without that helper.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/core/RegistryBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/WheelCollider.h"

namespace engine {

namespace {

// Works for a T with center/setCenter, isTrigger/setTrigger and enabled/setEnabled; a type lacking
// one of these fails to compile here. A property added here reaches all four callers at once, but
// not WheelCollider.
template <class T>
TypeBuilder<T>& colliderFields(TypeBuilder<T>& type) {
    // The builder's type depends on T, so "template" is needed for the compiler to read <Vec3> as
    // a template argument list and not as a less-than comparison.
    return type
        .template property<Vec3>(
            "center", [](const T& c) { return c.center(); },
            [](T& c, const Vec3& v) { c.setCenter(v); })
        .template property<bool>(
            "isTrigger", [](const T& c) { return c.isTrigger(); },
            [](T& c, bool v) { c.setTrigger(v); })
        .template property<bool>(
            "enabled", [](const T& c) { return c.enabled(); },
            [](T& c, bool v) { c.setEnabled(v); });
}

}  // namespace

// The lambdas capture nothing, so they refer to no local of this function and stay usable after it
// returns. The quoted names are separate from the C++ ones: renaming a method leaves its
// registered name as it was.
void registerPhysicsTypes(TypeRegistry& registry) {
    // Member pointers suit a plain struct: a write changes that one value and runs no other code.
    registerType<FrictionCurve>(registry, "FrictionCurve")
        .field("peakSlip", &FrictionCurve::peakSlip)
        .field("peakGrip", &FrictionCurve::peakGrip)
        .field("slidingSlip", &FrictionCurve::slidingSlip)
        .field("slidingGrip", &FrictionCurve::slidingGrip)
        .field("stiffness", &FrictionCurve::stiffness);
    registerType<JointSpring>(registry, "JointSpring")
        .field("spring", &JointSpring::spring)
        .field("damper", &JointSpring::damper)
        .field("targetPosition", &JointSpring::targetPosition);

    // The registered name and the setter can differ, as with "isKinematic" and setKinematic. Of
    // the body's motion only the linear velocity is registered, not the spin.
    registerType<Rigidbody>(registry, "Rigidbody")
        .property<float>(
            "mass", [](const Rigidbody& b) { return b.mass(); },
            [](Rigidbody& b, float v) { b.setMass(v); })
        .property<float>(
            "drag", [](const Rigidbody& b) { return b.drag(); },
            [](Rigidbody& b, float v) { b.setDrag(v); })
        .property<float>(
            "angularDrag", [](const Rigidbody& b) { return b.angularDrag(); },
            [](Rigidbody& b, float v) { b.setAngularDrag(v); })
        .property<bool>(
            "isKinematic", [](const Rigidbody& b) { return b.isKinematic(); },
            [](Rigidbody& b, bool v) { b.setKinematic(v); })
        .property<bool>(
            "useGravity", [](const Rigidbody& b) { return b.useGravity(); },
            [](Rigidbody& b, bool v) { b.setUseGravity(v); })
        .property<Vec3>(
            "centerOfMass", [](const Rigidbody& b) { return b.centerOfMass(); },
            [](Rigidbody& b, const Vec3& v) { b.setCenterOfMass(v); })
        .property<float>(
            "maxAngularVelocity", [](const Rigidbody& b) { return b.maxAngularVelocity(); },
            [](Rigidbody& b, float v) { b.setMaxAngularVelocity(v); })
        .property<Vec3>(
            "velocity", [](const Rigidbody& b) { return b.velocity(); },
            [](Rigidbody& b, const Vec3& v) { b.setVelocity(v); });

    // Kept in a named variable because colliderFields takes a non-const reference, which cannot
    // bind to a temporary.
    auto box = registerType<BoxCollider>(registry, "BoxCollider");
    // The helper returns the builder it was given, so "size" joins the same type after "center",
    // "isTrigger" and "enabled".
    colliderFields(box).property<Vec3>(
        "size", [](const BoxCollider& c) { return c.size(); },
        [](BoxCollider& c, const Vec3& v) { c.setSize(v); });
    auto sphere = registerType<SphereCollider>(registry, "SphereCollider");
    colliderFields(sphere).property<float>(
        "radius", [](const SphereCollider& c) { return c.radius(); },
        [](SphereCollider& c, float v) { c.setRadius(v); });
    auto capsule = registerType<CapsuleCollider>(registry, "CapsuleCollider");
    // "direction" is a whole number handed to setDirection as it comes; no range is checked at
    // this level.
    colliderFields(capsule)
        .property<float>(
            "radius", [](const CapsuleCollider& c) { return c.radius(); },
            [](CapsuleCollider& c, float v) { c.setRadius(v); })
        .property<float>(
            "height", [](const CapsuleCollider& c) { return c.height(); },
            [](CapsuleCollider& c, float v) { c.setHeight(v); })
        .property<int>(
            "direction", [](const CapsuleCollider& c) { return c.direction(); },
            [](CapsuleCollider& c, int v) { c.setDirection(v); });
    auto mesh = registerType<MeshCollider>(registry, "MeshCollider");
    // These lambdas return by value, so each read of "vertices" or "triangles" copies the whole
    // list. The two lists are written by separate setter calls, so neither setter can count on the
    // other list having been replaced already.
    colliderFields(mesh)
        .property<std::string>(
            "mesh", [](const MeshCollider& c) { return c.mesh(); },
            [](MeshCollider& c, const std::string& v) { c.setMesh(v); })
        .property<Vec3>(
            "size", [](const MeshCollider& c) { return c.size(); },
            [](MeshCollider& c, const Vec3& v) { c.setSize(v); })
        .property<std::vector<Vec3>>(
            "vertices", [](const MeshCollider& c) { return c.vertices(); },
            [](MeshCollider& c, const std::vector<Vec3>& v) { c.setVertices(v); })
        .property<std::vector<int>>(
            "triangles", [](const MeshCollider& c) { return c.triangles(); },
            [](MeshCollider& c, const std::vector<int>& v) { c.setTriangles(v); });

    // Registers its own "center" and has neither "isTrigger" nor "enabled". The spring and the
    // friction curves are read and written as whole structs: to take a curve's stiffness from 1 to
    // 2, read the curve, change that member and write the curve back, which passes all five values
    // to the setter. Changing only the copy leaves the wheel as it was.
    registerType<WheelCollider>(registry, "WheelCollider")
        .property<float>(
            "radius", [](const WheelCollider& w) { return w.radius(); },
            [](WheelCollider& w, float v) { w.setRadius(v); })
        .property<float>(
            "mass", [](const WheelCollider& w) { return w.mass(); },
            [](WheelCollider& w, float v) { w.setMass(v); })
        .property<float>(
            "suspensionDistance", [](const WheelCollider& w) { return w.suspensionDistance(); },
            [](WheelCollider& w, float v) { w.setSuspensionDistance(v); })
        .property<JointSpring>(
            "suspensionSpring", [](const WheelCollider& w) { return w.suspensionSpring(); },
            [](WheelCollider& w, const JointSpring& v) { w.setSuspensionSpring(v); })
        .property<float>(
            "wheelDampingRate", [](const WheelCollider& w) { return w.wheelDampingRate(); },
            [](WheelCollider& w, float v) { w.setWheelDampingRate(v); })
        .property<FrictionCurve>(
            "forwardFriction", [](const WheelCollider& w) { return w.forwardFriction(); },
            [](WheelCollider& w, const FrictionCurve& v) { w.setForwardFriction(v); })
        .property<FrictionCurve>(
            "sidewaysFriction", [](const WheelCollider& w) { return w.sidewaysFriction(); },
            [](WheelCollider& w, const FrictionCurve& v) { w.setSidewaysFriction(v); })
        .property<Vec3>(
            "center", [](const WheelCollider& w) { return w.center(); },
            [](WheelCollider& w, const Vec3& v) { w.setCenter(v); })
        .property<float>(
            "motorTorque", [](const WheelCollider& w) { return w.motorTorque(); },
            [](WheelCollider& w, float v) { w.setMotorTorque(v); })
        .property<float>(
            "brakeTorque", [](const WheelCollider& w) { return w.brakeTorque(); },
            [](WheelCollider& w, float v) { w.setBrakeTorque(v); });
}

}  // namespace engine
