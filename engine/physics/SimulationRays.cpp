// Ray casts: the game's own and the wheels'. Triggers are invisible to rays, and
// so is any collider the ray starts inside (a car's probe starting inside the car).

#include <algorithm>
#include <cmath>
#include <vector>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <LinearMath/btAabbUtil2.h>

#include "engine/physics/PhysicsSimulation.h"
#include "engine/physics/SimulationImpl.h"

namespace engine {

namespace {

// Rays are finite in the library; "unlimited" reaches this far, metres.
constexpr float kLongestRay = 5000.0f;

// Finds the nearest collider along a ray. castRay rejects unusable input, turns the direction and
// reach into two end points, and walks either the broadphase or a list that gatherCandidates
// filled beforehand. Objects whose bounds the ray crosses pass the callback's filter and then the
// library's shape test; colliderAt maps each reported hit to a collider slot, and contains drops
// it if the ray starts inside that collider. The callback carries the closest fraction and its
// slot through the walk, and castRay builds the RayHit from them.
struct GameRayCallback : btCollisionWorld::ClosestRayResultCallback {
    GameRayCallback(const PhysicsSimulation::Impl& owner, const btVector3& from,
                    const btVector3& to, const btCollisionObject* skipped)
        : ClosestRayResultCallback(from, to), world(owner), ignored(skipped) {
        m_collisionFilterGroup = kRayVisibleGroups;
        m_collisionFilterMask = kRayVisibleGroups;
        // Closed meshes seen from inside show only back faces: those are not hits.
        m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces;
    }

    // Replaces the library's two-way group and mask test: only the object's group counts, so its
    // own mask cannot hide it from rays. A null `ignored` skips nothing.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if ((proxy->m_collisionFilterGroup & kRayVisibleGroups) == 0) return false;
        return static_cast<const btCollisionObject*>(proxy->m_clientObject) != ignored;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                             bool normalInWorldSpace) override {
        // For a convex child of a compound the library passes the child's index as
        // m_triangleIndex; a lone convex shape brings no shape info, hence -1.
        const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        const uint32_t slot = world.colliderAt(result.m_collisionObject, child);
        // Returning the fraction unchanged keeps the ray at its present length, so colliders
        // beyond the rejected one can still be hit.
        if (slot == kNoSlot || world.contains(world.colliders[slot], m_rayFromWorld)) {
            return m_closestHitFraction;
        }
        // The library reports only hits no further than the closest so far, so slot and fraction
        // are overwritten together and describe the same hit.
        hitSlot = slot;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    const PhysicsSimulation::Impl& world;
    const btCollisionObject* ignored;
    uint32_t hitSlot = kNoSlot;
};

// The broadphase's walk along the ray, as the library's own ray test makes it; it can
// also be given the candidates gathered for several rays at once.
struct BroadphaseRayWalk : btBroadphaseRayCallback {
    BroadphaseRayWalk(const btVector3& from, const btVector3& to, GameRayCallback& hits)
        : rayFrom(from), rayTo(to), result(hits) {
        fromTransform.setIdentity();
        fromTransform.setOrigin(from);
        toTransform.setIdentity();
        toTransform.setOrigin(to);
        const btVector3 unit = (to - from).normalized();
        for (int i = 0; i < 3; ++i) {
            // An infinite inverse would give 0 times infinity, not a number, for a ray starting
            // exactly on a face of the bounds; the large finite value keeps the bounds test
            // working.
            m_rayDirectionInverse[i] =
                unit[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / unit[i];
            m_signs[i] = m_rayDirectionInverse[i] < btScalar(0);
        }
        // The ray's length in metres: from (0, 0, 0) to (0, -2, 0) the unit is (0, -1, 0) and the
        // product 2.
        m_lambda_max = unit.dot(to - from);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        // Nothing can come nearer than the ray's start.
        if (result.m_closestHitFraction == btScalar(0)) return false;
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!result.needsCollision(object->getBroadphaseHandle())) return true;
        btCollisionWorld::rayTestSingle(fromTransform, toTransform, object,
                                        object->getCollisionShape(), object->getWorldTransform(),
                                        result);
        return true;
    }

    // The same walk over candidates gathered before: each whose bounds the ray crosses.
    void processAmong(const std::vector<const btBroadphaseProxy*>& candidates) {
        for (const btBroadphaseProxy* proxy : candidates) {
            const btVector3 bounds[2] = {proxy->m_aabbMin, proxy->m_aabbMax};
            btScalar entry = 0;
            // The list was gathered for a box round several rays, so this one may miss many of its
            // entries. Bounds behind the start (below 0) or past the end (above m_lambda_max) are
            // skipped before the dearer shape test.
            if (!btRayAabb2(rayFrom, m_rayDirectionInverse, m_signs, bounds, entry, 0,
                            m_lambda_max)) {
                continue;
            }
            if (!process(proxy)) return;
        }
    }

    btVector3 rayFrom, rayTo;
    btTransform fromTransform, toTransform;
    GameRayCallback& result;
};

struct CandidateGathering : btBroadphaseAabbCallback {
    explicit CandidateGathering(std::vector<const btBroadphaseProxy*>& found) : candidates(found) {}
    bool process(const btBroadphaseProxy* proxy) override {
        // Nothing is filtered here; process() does that for each ray. The list holds bare
        // pointers, so it must be used before any of these proxies is removed.
        candidates.push_back(proxy);
        return true;
    }
    std::vector<const btBroadphaseProxy*>& candidates;
};

}  // namespace

// A user index 3 of 0 or more names the collider outright. Otherwise index 2 is a collider slot or
// a body slot, as the role in the first index tells. For a body with children {7, 9}, child 1
// gives 9 and child -1 gives kNoSlot, since either could be meant; with {7} alone, -1 still gives
// 7.
uint32_t PhysicsSimulation::Impl::colliderAt(const btCollisionObject* object,
                                             int childIndex) const {
    if (const int only = object->getUserIndex3(); only >= 0) return static_cast<uint32_t>(only);
    const int slot = object->getUserIndex2();
    if (slot < 0) return kNoSlot;
    if (object->getUserIndex() == kRoleCollider) return static_cast<uint32_t>(slot);
    const BodyRecord& record = bodies[static_cast<uint32_t>(slot)];
    if (childIndex < 0 || childIndex >= static_cast<int>(record.childColliders.size())) {
        return record.childColliders.size() == 1 ? record.childColliders[0] : kNoSlot;
    }
    return record.childColliders[static_cast<size_t>(childIndex)];
}

bool PhysicsSimulation::Impl::contains(const ColliderRecord& record,
                                       const btVector3& worldPoint) const {
    const ColliderShape& shape = record.settings.shape;
    // In the collider's own space the tests below are centred on zero and aligned to the axes.
    // Points exactly on the surface count as inside.
    const Vec3 p = fromBt(colliderTransformNow(record).invXform(worldPoint));
    switch (shape.kind) {
        case ShapeKind::Box: {
            const Vec3 half = shape.size * 0.5f;
            return std::fabs(p.x) <= half.x && std::fabs(p.y) <= half.y && std::fabs(p.z) <= half.z;
        }
        case ShapeKind::Sphere:
            return glm::dot(p, p) <= shape.radius * shape.radius;
        case ShapeKind::Capsule: {
            // The height includes both caps: height 2 and radius 0.5 leave a half segment of 0.5.
            // Height 0.8 would give -0.1, which becomes 0, so the capsule is tested as a sphere.
            const float halfSegment = std::max(shape.height * 0.5f - shape.radius, 0.0f);
            Vec3 axisPoint{0.0f};
            axisPoint[shape.direction] = std::clamp(p[shape.direction], -halfSegment, halfSegment);
            const Vec3 offset = p - axisPoint;
            return glm::dot(offset, offset) <= shape.radius * shape.radius;
        }
        case ShapeKind::Mesh:
            return false;
    }
    return false;
}

void PhysicsSimulation::Impl::gatherCandidates(const Vec3& boundsMin, const Vec3& boundsMax,
                                               std::vector<const btBroadphaseProxy*>& candidates) {
    // Room for a crowded spot at the first step, so that play does not grow the list.
    constexpr size_t kRoomyCrowd = 64;
    if (candidates.capacity() < kRoomyCrowd) candidates.reserve(kRoomyCrowd);
    candidates.clear();
    CandidateGathering gathering(candidates);
    broadphase.aabbTest(toBt(boundsMin), toBt(boundsMax), gathering);
}

// `candidates`, if given, must already hold whatever this ray could meet, because the broadphase
// is then not asked.
std::optional<RayHit> PhysicsSimulation::Impl::castRay(
    const Vec3& origin, const Vec3& direction, float maxDistance, const btCollisionObject* ignored,
    const std::vector<const btBroadphaseProxy*>* candidates) const {
    const float length = glm::length(direction);
    // The negated comparisons also catch NaN, which fails every comparison. An infinite
    // maxDistance passes and is cut to kLongestRay below.
    if (!(length > 0.0f) || !std::isfinite(length) || !(maxDistance > 0.0f)) return std::nullopt;
    for (int i = 0; i < 3; ++i) {
        if (!std::isfinite(origin[i])) return std::nullopt;
    }
    const float reach = std::min(maxDistance, kLongestRay);
    const Vec3 unit = direction / length;
    const btVector3 from = toBt(origin);
    const btVector3 to = toBt(origin + unit * reach);
    GameRayCallback callback(*this, from, to, ignored);
    BroadphaseRayWalk walk(from, to, callback);
    if (candidates != nullptr) {
        walk.processAmong(*candidates);
    } else {
        // The walk changes nothing but the broadphase's scratch stack, as the library's own
        // (const) ray test does through its pointer.
        const_cast<btDbvtBroadphase&>(broadphase).rayTest(from, to, walk);
    }
    if (!callback.hasHit() || callback.hitSlot == kNoSlot) return std::nullopt;

    RayHit hit;
    hit.collider = colliderId(callback.hitSlot);
    const uint32_t bodySlot = colliders[callback.hitSlot].body;
    if (bodySlot != kNoSlot) hit.body = bodyId(bodySlot);
    hit.point = fromBt(callback.m_hitPointWorld);
    hit.normal = glm::normalize(fromBt(callback.m_hitNormalWorld));
    // The fraction runs from 0 to 1 between the end points: 0.25 of an 8 metre reach is 2 metres.
    hit.distance = callback.m_closestHitFraction * reach;
    return hit;
}

std::optional<RayHit> PhysicsSimulation::raycast(const Vec3& origin, const Vec3& direction,
                                                 float maxDistance) const {
    return impl->castRay(origin, direction, maxDistance, nullptr);
}

}  // namespace engine
