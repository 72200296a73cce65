/*
 * Copies vectors, quaternions and poses between the two libraries, component by component, with no
 * change of unit or axis.
 */
#pragma once
// Conversions between the game's math types and the physics library's. Private to
// engine/physics.

#include <btBulletDynamicsCommon.h>

#include "engine/core/Math.h"
#include "engine/physics/PhysicsSimulation.h"

namespace engine {

inline btVector3 toBt(const Vec3& v) { return {v.x, v.y, v.z}; }
// Bullet takes w last, while Quat is built with w first; a mixed-up order still compiles but gives
// another rotation.
inline btQuaternion toBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform toBt(const Pose& pose) {
    return btTransform(toBt(pose.rotation), toBt(pose.position));
}
inline Vec3 fromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quat fromBt(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }
inline Pose fromBt(const btTransform& t) {
    // The rotation is worked out from the transform's matrix, so its quaternion may come back
    // negated, which is the same rotation.
    return {fromBt(t.getOrigin()), fromBt(t.getRotation())};
}

inline btTransform translation(const Vec3& offset) {
    return btTransform(btQuaternion::getIdentity(), toBt(offset));
}

}  // namespace engine
