// Slab test: the ray is inside the box while it is between the two faces of every
// axis at once; it enters at the latest of the axes' entries.

#include "engine/physics/RayBoxEntry.h"

#include <algorithm>
#include <limits>

namespace engine {

std::optional<BoxEntry> rayEntersBox(const btVector3& from, const btVector3& to,
                                     const btVector3& halfExtents) {
    const btVector3 travel = to - from;
    btScalar entry = -std::numeric_limits<btScalar>::infinity();
    btScalar exit = std::numeric_limits<btScalar>::infinity();
    int entryAxis = -1;
    for (int axis = 0; axis < 3; ++axis) {
        const btScalar half = halfExtents[axis];
        const btScalar start = from[axis];
        const btScalar step = travel[axis];
        // Parallel to this axis's faces: between them all the way, or never.
        if (step == btScalar(0)) {
            if (start < -half || start > half) return std::nullopt;
            continue;
        }
        const btScalar a = (-half - start) / step;
        const btScalar b = (half - start) / step;
        const btScalar near = std::min(a, b);
        const btScalar far = std::max(a, b);
        if (near > entry) {
            entry = near;
            entryAxis = axis;
        }
        exit = std::min(exit, far);
    }
    // Inside the box from the start (or parallel inside it), behind it, short of it,
    // or past it.
    if (entryAxis < 0 || entry < btScalar(0) || entry > btScalar(1) || entry > exit) {
        return std::nullopt;
    }
    BoxEntry hit;
    hit.fraction = entry;
    hit.normal = btVector3(0, 0, 0);
    hit.normal[entryAxis] = travel[entryAxis] > btScalar(0) ? btScalar(-1) : btScalar(1);
    return hit;
}

}  // namespace engine
