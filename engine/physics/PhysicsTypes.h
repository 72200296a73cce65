#pragma once
// Registers the physics components and their fields for scene files:
// Rigidbody, BoxCollider, SphereCollider, CapsuleCollider, MeshCollider and
// WheelCollider, with the plain structs FrictionCurve and JointSpring.

namespace engine {

class TypeRegistry;

void registerPhysicsTypes(TypeRegistry& registry);

}  // namespace engine
