#pragma once
// Where a ray first enters a box, worked out exactly. The library answers a ray against
// a box with an iterative convex cast that costs about ten times as much and stops
// short of the face, by up to several centimetres on a slanted ray. The wheels still
// use the library's cast: the shipped levels' runs were made with its answers, and
// with the exact one portarea11's car stalls in a gap after its first jump. This is
// the answer to switch to once the levels are driven again with it.
// Private to engine/physics.

#include <optional>

#include <LinearMath/btVector3.h>

namespace engine {

struct BoxEntry {
    btScalar fraction = 0;  // of the way from the ray's start to its end
    btVector3 normal;       // of the face entered, in the box's frame, unit length
};

// The ray from `from` to `to`, both in the frame of a box centred on the origin with
// the given half extents (metres). A ray that starts inside the box, or passes it by,
// enters nothing; one that starts on a face and goes in enters it at once.
std::optional<BoxEntry> rayEntersBox(const btVector3& from, const btVector3& to,
                                     const btVector3& halfExtents);

}  // namespace engine
