#pragma once
// Position, rotation and scale of a scene object in its parent's space, and the
// hierarchy of objects. World poses are computed on demand and cached.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class SceneObject;
class Transform;

// A system told when a transform's world pose may have changed, so that it need
// not compare every object's version every step.
class TransformListener {
public:
    // Called as the pose is marked changed: it must not read the pose then.
    virtual void worldPoseChanged(Transform& moved) = 0;

protected:
    ~TransformListener() = default;
};

class Transform {
public:
    explicit Transform(SceneObject& object) : owner(object) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& object() const { return owner; }

    // Hierarchy.
    Transform* parent() const { return parentTransform; }
    // Re-parents; keepWorldPose keeps the world position/rotation/scale unchanged.
    void setParent(Transform* newParent, bool keepWorldPose = true);
    const std::vector<Transform*>& children() const { return childTransforms; }
    int childCount() const { return static_cast<int>(childTransforms.size()); }
    // Makes room for `extra` children beyond those it has, for an object that takes
    // copies under it in play (a wheel its skid trail) without growing the list then.
    void reserveChildren(int extra) {
        childTransforms.reserve(childTransforms.size() + static_cast<size_t>(extra));
    }
    Transform* child(int index) const;
    // Finds a descendant by a '/'-separated path of names ("Body/Wheel_FL").
    Transform* find(std::string_view path) const;
    Transform* root();
    bool isChildOf(const Transform& ancestor) const;
    int siblingIndex() const;

    // Local pose, in the parent's space. Metres; rotation as a quaternion.
    const Vec3& localPosition() const { return position; }
    const Quat& localRotation() const { return rotation; }
    const Vec3& localScale() const { return scale; }
    void setLocalPosition(const Vec3& value);
    void setLocalRotation(const Quat& value);
    void setLocalScale(const Vec3& value);
    // Euler angles in degrees (Z, then X, then Y).
    Vec3 localEulerAngles() const { return eulerFromQuat(rotation); }
    void setLocalEulerAngles(const Vec3& degrees) { setLocalRotation(quatFromEuler(degrees)); }

    // World pose.
    Vec3 worldPosition() const;
    Quat worldRotation() const;
    Vec3 lossyScale() const;
    void setWorldPosition(const Vec3& value);
    void setWorldRotation(const Quat& value);
    Vec3 eulerAngles() const { return eulerFromQuat(worldRotation()); }
    void setEulerAngles(const Vec3& degrees) { setWorldRotation(quatFromEuler(degrees)); }
    void setWorldPositionAndRotation(const Vec3& position, const Quat& rotation);

    Vec3 forward() const { return worldRotation() * kForward; }
    Vec3 up() const { return worldRotation() * kUp; }
    Vec3 right() const { return worldRotation() * kRight; }

    // Moves by an offset in metres, in this object's axes (Self) or the world's.
    void translate(const Vec3& offset, Space space = Space::Self);
    // Rotates by Euler angles in degrees, about this object's axes or the world's.
    void rotate(const Vec3& degrees, Space space = Space::Self);
    void lookAt(const Vec3& target, const Vec3& worldUp = kUp);

    Vec3 transformPoint(const Vec3& local) const;
    Vec3 inverseTransformPoint(const Vec3& world) const;
    Vec3 transformDirection(const Vec3& local) const { return worldRotation() * local; }
    Vec3 inverseTransformDirection(const Vec3& world) const {
        return glm::inverse(worldRotation()) * world;
    }

    const Mat4& localToWorld() const;
    const Mat4& worldToLocal() const;

    // Increases whenever this object's world pose changes (its own or an ancestor's
    // move); systems compare it with the value they saw last to find moved objects.
    uint64_t worldVersion() const;
    // The one listener of this object (the physics world, for the objects of its
    // bodies and level colliders), or null. It hears of a change once until the world
    // pose is next read: its own move, an ancestor's, or a new parent.
    void setListener(TransformListener* value) { poseListener = value; }
    TransformListener* listener() const { return poseListener; }

private:
    friend class SceneObject;
    friend class World;
    void markWorldDirty();
    void detachFromParent();

    SceneObject& owner;
    Transform* parentTransform = nullptr;
    TransformListener* poseListener = nullptr;
    std::vector<Transform*> childTransforms;
    Vec3 position{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 scale{1.0f};

    mutable Mat4 worldMatrix{1.0f};
    mutable Quat worldRotationCache{1.0f, 0.0f, 0.0f, 0.0f};
    mutable bool worldDirty = true;
    // The world pose's inverse, made when first asked after the pose changed: a child
    // placed in world space asks its parent for it on every move.
    mutable Mat4 inverseMatrix{1.0f};
    mutable bool inverseStale = true;
    mutable uint64_t version = 1;
};

}  // namespace engine
