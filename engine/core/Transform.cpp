/*
 * Stores each object's local pose and derives the world pose from it on demand. The setters write
 * the local value and mark the transform and its descendants dirty; the next read goes through
 * localToWorld, which brings the ancestors up to date before rebuilding matrix and rotation
 * together. The inverse has a flag of its own and is made from the finished matrix. World-space
 * setters convert into the parent's space and end in the local setters, so they share the same
 * marking.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/SceneObject.h"

namespace engine {

Transform* Transform::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return childTransforms[static_cast<size_t>(index)];
}

// Goes down one name at a time without backtracking: of several children with the same name the
// first is taken, even if only a later one holds the rest of the path. An empty path gives this
// transform, and empty or "." parts are skipped, so "Body//Wheel_FL" equals "Body/Wheel_FL".
Transform* Transform::find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty() && current != nullptr) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (name.empty() || name == ".") continue;
        const Transform* next = nullptr;
        for (const Transform* c : current->childTransforms) {
            if (c->owner.name() == name) {
                next = c;
                break;
            }
        }
        current = next;
    }
    return const_cast<Transform*>(current);
}

Transform* Transform::root() {
    Transform* top = this;
    while (top->parentTransform != nullptr) top = top->parentTransform;
    return top;
}

// The walk starts at this transform, so it counts as its own child; setParent relies on that to
// refuse an object as its own parent.
bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->parentTransform) {
        if (t == &ancestor) return true;
    }
    return false;
}

int Transform::siblingIndex() const {
    if (parentTransform == nullptr) return 0;
    const auto& siblings = parentTransform->childTransforms;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::detachFromParent() {
    if (parentTransform == nullptr) return;
    auto& siblings = parentTransform->childTransforms;
    // Keeps the order of the remaining siblings. Nothing is marked dirty here; setParent does that
    // once the new pose is stored.
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parentTransform = nullptr;
}

void Transform::setParent(Transform* newParent, bool keepWorldPose) {
    if (newParent == parentTransform) return;
    // Refuse cycles: an object cannot become a child of its own descendant.
    if (newParent != nullptr && newParent->isChildOf(*this)) return;
    // Read while the old parent is still attached. The read also leaves this transform clean, so
    // that markWorldDirty below reaches the listener instead of stopping early.
    const Vec3 worldPos = worldPosition();
    const Quat worldRot = worldRotation();
    const Vec3 worldScale = lossyScale();
    detachFromParent();
    parentTransform = newParent;
    if (newParent != nullptr) newParent->childTransforms.push_back(this);
    if (keepWorldPose) {
        if (newParent == nullptr) {
            position = worldPos;
            rotation = worldRot;
            scale = worldScale;
        } else {
            position = newParent->inverseTransformPoint(worldPos);
            rotation = glm::inverse(newParent->worldRotation()) * worldRot;
            const Vec3 parentScale = newParent->lossyScale();
            // Divides by the parent's size and puts its sign back: world scale 2 under parent
            // scale -4 gives -0.5. The small constants keep a parent scale of 0 from dividing by
            // zero or giving a zero sign.
            scale = worldScale / glm::max(glm::abs(parentScale), Vec3(1e-6f)) *
                    glm::sign(parentScale + Vec3(1e-12f));
        }
    }
    markWorldDirty();
    owner.onParentChanged();
}

void Transform::setLocalPosition(const Vec3& value) {
    position = value;
    markWorldDirty();
}

void Transform::setLocalRotation(const Quat& value) {
    // rotate() feeds the stored rotation back in, so without this rounding errors would slowly
    // change its length.
    rotation = glm::normalize(value);
    markWorldDirty();
}

void Transform::setLocalScale(const Vec3& value) {
    scale = value;
    markWorldDirty();
}

void Transform::markWorldDirty() {
    // Children of an already dirty transform are dirty too, so stop there.
    if (worldDirty) {
        ++version;
        return;
    }
    worldDirty = true;
    ++version;
    // The children are not marked yet at this point, so a child's pose read from the listener
    // could still be the old one.
    if (poseListener != nullptr) poseListener->worldPoseChanged(*this);
    for (Transform* c : childTransforms) c->markWorldDirty();
}

namespace {

// The local pose as a matrix, built in place: the product of translation, rotation and
// scale matrices it stands for is mostly the zeros and ones of the identity. Adding
// zero to the offset turns a negative zero into zero, as that product did.
Mat4 localMatrix(const Vec3& position, const Quat& rotation, const Vec3& scale) {
    // Scaling the columns of the rotation means that scale applies first, along the object's own
    // axes, and rotation after it.
    const glm::mat3 turn = glm::mat3_cast(rotation);
    return Mat4(Vec4(turn[0] * scale.x, 0.0f), Vec4(turn[1] * scale.y, 0.0f),
                Vec4(turn[2] * scale.z, 0.0f), Vec4(position + Vec3(0.0f), 1.0f));
}

// parent * local for two poses whose last rows are (0, 0, 0, 1), summed in the order a
// full 4x4 product sums, without its terms that are zero times something.
Mat4 composePoses(const Mat4& parent, const Mat4& local) {
    const Vec3 x(parent[0]), y(parent[1]), z(parent[2]), offset(parent[3]);
    Mat4 world;
    for (int column = 0; column < 3; ++column) {
        const Vec4& part = local[column];
        world[column] = Vec4(x * part.x + y * part.y + z * part.z, 0.0f);
    }
    const Vec4& moved = local[3];
    // Only this column adds the parent's offset, as its last element is 1 where the others have 0.
    // With a parent at x = 10 scaled by 2, a local x of 1 lands at 2 * 1 + 10 = 12.
    world[3] = Vec4(x * moved.x + y * moved.y + z * moved.z + offset, 1.0f);
    return world;
}

}  // namespace

const Mat4& Transform::localToWorld() const {
    if (worldDirty) {
        const Mat4 local = localMatrix(position, rotation, scale);
        if (parentTransform != nullptr) {
            // Cleaning the parent first means that a clean transform has no dirty ancestor, which
            // is what lets markWorldDirty stop at a dirty one.
            worldMatrix = composePoses(parentTransform->localToWorld(), local);
            // Composed from quaternions because the matrix axes also carry scale; normalising
            // keeps rounding from adding up down a deep tree.
            worldRotationCache = glm::normalize(parentTransform->worldRotation() * rotation);
        } else {
            worldMatrix = local;
            worldRotationCache = rotation;
        }
        worldDirty = false;
        inverseStale = true;
    }
    return worldMatrix;
}

const Mat4& Transform::worldToLocal() const {
    // Must come before the test, since rebuilding the pose is what sets inverseStale.
    const Mat4& pose = localToWorld();
    if (inverseStale) {
        inverseMatrix = glm::inverse(pose);
        inverseStale = false;
    }
    return inverseMatrix;
}

uint64_t Transform::worldVersion() const {
    // Reading the version cleans the cached pose, so that the next move of this
    // object or of an ancestor marks it dirty again and bumps the version.
    localToWorld();
    return version;
}

Vec3 Transform::worldPosition() const { return Vec3(localToWorld()[3]); }

Quat Transform::worldRotation() const {
    localToWorld();
    return worldRotationCache;
}

Vec3 Transform::lossyScale() const {
    if (parentTransform == nullptr) return scale;
    // A product per axis that ignores rotation, so for a turned child under an unevenly scaled
    // parent it is only an approximation of what the matrix does.
    return parentTransform->lossyScale() * scale;
}

void Transform::setWorldPosition(const Vec3& value) {
    if (parentTransform == nullptr) {
        setLocalPosition(value);
    } else {
        setLocalPosition(parentTransform->inverseTransformPoint(value));
    }
}

void Transform::setWorldRotation(const Quat& value) {
    if (parentTransform == nullptr) {
        setLocalRotation(value);
    } else {
        // World rotation is parent * local, so the local one is the parent's inverse times the
        // wanted value.
        setLocalRotation(glm::inverse(parentTransform->worldRotation()) * value);
    }
}

void Transform::setWorldPositionAndRotation(const Vec3& newPosition, const Quat& newRotation) {
    // Both setters read only the parent's pose, so this one stays dirty in between: the listener
    // hears of the move at most once, while the version rises by two.
    setWorldPosition(newPosition);
    setWorldRotation(newRotation);
}

void Transform::translate(const Vec3& offset, Space space) {
    // Rotated but not scaled, so the offset stays in metres on a scaled object.
    const Vec3 worldOffset = space == Space::Self ? transformDirection(offset) : offset;
    setWorldPosition(worldPosition() + worldOffset);
}

void Transform::rotate(const Vec3& degrees, Space space) {
    const Quat delta = quatFromEuler(degrees);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes, on the left about the
        // world's.
        setLocalRotation(rotation * delta);
    } else {
        setWorldRotation(delta * worldRotation());
    }
}

void Transform::lookAt(const Vec3& target, const Vec3& worldUp) {
    const Vec3 direction = target - worldPosition();
    // A target at this very position gives no direction to normalise, so the rotation is kept.
    if (glm::length(direction) < 1e-6f) return;
    // quatLookAtLH gives a rotation whose +Z looks along the direction.
    setWorldRotation(glm::quatLookAtLH(glm::normalize(direction), worldUp));
}

Vec3 Transform::transformPoint(const Vec3& local) const {
    return Vec3(localToWorld() * Vec4(local, 1.0f));
}

Vec3 Transform::inverseTransformPoint(const Vec3& world) const {
    return Vec3(worldToLocal() * Vec4(world, 1.0f));
}

}  // namespace engine
