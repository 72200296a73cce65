// The exact ray-box answer against the library's own ray test of the same box: hit or
// miss, where, and which face, for boxes turned many ways, and for the rays where an
// approximate test and an exact one are most likely to part: grazing an edge, starting
// inside, running parallel to a face.

#include <gtest/gtest.h>

#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/physics/RayBoxEntry.h"

namespace engine {
namespace {

struct Answer {
    btScalar distance = 0;  // metres from the ray's start
    btVector3 normal;       // world frame
};

struct RayCase {
    std::string what;
    btTransform pose;
    btVector3 half;
    btVector3 from, to;
};

std::optional<Answer> libraryAnswer(const RayCase& c) {
    btBoxShape shape(c.half);
    btCollisionObject object;
    object.setCollisionShape(&shape);
    object.setWorldTransform(c.pose);
    btTransform from = btTransform::getIdentity(), to = btTransform::getIdentity();
    from.setOrigin(c.from);
    to.setOrigin(c.to);
    btCollisionWorld::ClosestRayResultCallback result(c.from, c.to);
    btCollisionWorld::rayTestSingle(from, to, &object, &shape, c.pose, result);
    if (!result.hasHit()) return std::nullopt;
    return Answer{result.m_closestHitFraction * (c.to - c.from).length(),
                  result.m_hitNormalWorld.normalized()};
}

std::optional<Answer> ourAnswer(const RayCase& c) {
    const auto entry = rayEntersBox(c.pose.invXform(c.from), c.pose.invXform(c.to), c.half);
    if (!entry) return std::nullopt;
    return Answer{entry->fraction * (c.to - c.from).length(), c.pose.getBasis() * entry->normal};
}

// The library answers with an iterative convex cast that stops short of the surface:
// by under a millimetre on a ray square to a face, by up to several centimetres on a
// slanted one, and near an edge its normal leans towards the other face. So it is held
// to its own reach here; the exact figures are checked against hand-worked rays below.
constexpr btScalar kLibraryReach = 0.1f;

// Which face a normal points out of, in the box's frame: +-1, +-2, +-3 for x, y, z.
int faceOf(const btTransform& pose, const btVector3& worldNormal) {
    const btVector3 local = pose.getBasis().transpose() * worldNormal;
    const int axis = local.absolute().maxAxis();
    return local[axis] > 0 ? axis + 1 : -(axis + 1);
}

// A ray the library may fairly see either way: it hits a box a little larger or misses
// one a little smaller, or it enters near an edge, where the face is a matter of
// centimetres.
bool withinLibraryReachOfAnEdge(const RayCase& c) {
    const btVector3 grow(kLibraryReach, kLibraryReach, kLibraryReach);
    const auto larger = rayEntersBox(c.pose.invXform(c.from), c.pose.invXform(c.to), c.half + grow);
    const auto smaller =
        rayEntersBox(c.pose.invXform(c.from), c.pose.invXform(c.to), c.half - grow);
    if (larger.has_value() != smaller.has_value()) return true;
    // Starting inside (or nearly) is the game's to judge: it skips what a ray starts in.
    const btVector3 start = c.pose.invXform(c.from).absolute() - c.half - grow;
    if (start.x() <= 0 && start.y() <= 0 && start.z() <= 0) return true;
    if (!larger) return false;
    return faceOf(btTransform::getIdentity(), larger->normal) !=
           faceOf(btTransform::getIdentity(), smaller->normal);
}

// The library's convex cast now and then reports a hit at a point well off the box:
// a ray that leaves the box's slab on one axis before it enters it on another, and
// the cast takes the entry alone.
bool libraryOffTheBox(const RayCase& c, const Answer& library) {
    const btVector3 point =
        c.pose.invXform(c.from + (c.to - c.from).normalized() * library.distance);
    const btVector3 outside = point.absolute() - c.half;
    return outside[outside.maxAxis()] > kLibraryReach;
}

// Returns whether the case was clear of the edges, so it was compared in full.
bool expectSameAnswer(const RayCase& c) {
    if (withinLibraryReachOfAnEdge(c)) return false;
    const auto library = libraryAnswer(c);
    const auto ours = ourAnswer(c);
    if (library && !ours && libraryOffTheBox(c, *library)) return false;
    EXPECT_EQ(ours.has_value(), library.has_value()) << c.what;
    if (!ours || !library) return true;
    // The library's point is near the face we enter, outside the box by its reach at most.
    EXPECT_FALSE(libraryOffTheBox(c, *library)) << c.what;
    // The library stops short of the surface, never past it.
    EXPECT_LE(library->distance, ours->distance + 1e-3f) << c.what;
    EXPECT_EQ(faceOf(c.pose, ours->normal), faceOf(c.pose, library->normal)) << c.what;
    EXPECT_NEAR(ours->normal.length(), 1.0f, 1e-5f) << c.what;
    return true;
}

btTransform turned(const btVector3& axis, btScalar angle, const btVector3& centre) {
    return btTransform(btQuaternion(axis.normalized(), angle), centre);
}

// A fixed sequence, the same on every machine and library build.
struct Sequence {
    uint32_t state = 12345u;
    float next(float low, float high) {
        state = state * 1664525u + 1013904223u;
        return low + (high - low) * float(state >> 8) / float(1u << 24);
    }
    btVector3 point(float reach) {
        return {next(-reach, reach), next(-reach, reach), next(-reach, reach)};
    }
};

TEST(RayBoxEntry, MatchesTheLibraryOnTurnedBoxesFromEverySide) {
    const btTransform poses[] = {
        btTransform::getIdentity(),
        turned({0, 1, 0}, 0.3f, {2, -1, 5}),
        turned({1, 0, 0}, -0.7f, {-3, 2, 0}),
        turned({1, 1, 0}, 1.1f, {0, 0, -4}),
        turned({0.2f, -1, 0.6f}, 2.5f, {10, 3, 1}),
        turned({0, 0, 1}, float(SIMD_HALF_PI), {0, 0, 0}),
    };
    const btVector3 sizes[] = {{0.5f, 0.5f, 0.5f}, {20, 0.5f, 4}, {1, 3, 0.25f}};
    Sequence random;
    int hits = 0, misses = 0, unclear = 0;
    for (const btTransform& pose : poses) {
        for (const btVector3& half : sizes) {
            for (int i = 0; i < 250; ++i) {
                // Rays of a wheel's length or a few times it, at a point near (or on)
                // the box, some ending short of it.
                const btVector3 target = pose * (random.point(1.0f) * (half + btVector3(1, 1, 1)));
                const btVector3 direction = random.point(1.0f).normalized();
                const btVector3 from = target - direction * random.next(0.3f, 3.0f);
                const btVector3 to = target + direction * random.next(-0.5f, 2.0f);
                RayCase c{"case " + std::to_string(i), pose, half, from, to};
                if (!expectSameAnswer(c)) {
                    ++unclear;
                } else if (ourAnswer(c)) {
                    ++hits;
                } else {
                    ++misses;
                }
            }
        }
    }
    // The sweep means something only if it has both.
    EXPECT_GT(hits, 500);
    EXPECT_GT(misses, 500);
    EXPECT_LT(unclear, hits + misses);
}

TEST(RayBoxEntry, MatchesTheLibraryOnEdgesAndFaces) {
    const btTransform flat = btTransform::getIdentity();
    const btTransform turnedBox = turned({1, 2, 3}, 0.8f, {1, 2, 3});
    const btVector3 half{1, 0.5f, 2};
    const RayCase cases[] = {
        // A wheel's ray straight down onto the top face, and short of it.
        {"down onto the top", flat, half, {0.3f, 2, 0.1f}, {0.3f, -2, 0.1f}},
        {"down, short of the top", flat, half, {0.3f, 2, 0.1f}, {0.3f, 0.8f, 0.1f}},
        // Passing a top edge just outside and just inside it.
        {"grazes outside an edge", flat, half, {1.15f, 2, 0}, {1.15f, -2, 0}},
        {"grazes inside an edge", flat, half, {0.85f, 2, 0}, {0.85f, -2, 0}},
        {"slants past a corner", flat, half, {3, 2.8f, 4}, {-1, -1.2f, 0}},
        {"slants over a corner", flat, half, {2.5f, 2.3f, 3.5f}, {-1.5f, -1.7f, -0.5f}},
        // Parallel to a face: along the slab between two faces, or beside it.
        {"parallel, inside the slab", flat, half, {-5, 0.2f, 0.5f}, {5, 0.2f, 0.5f}},
        {"parallel, above the slab", flat, half, {-5, 0.65f, 0.5f}, {5, 0.65f, 0.5f}},
        {"parallel to two faces", flat, half, {0.5f, 0.2f, -6}, {0.5f, 0.2f, 6}},
        {"turned: down onto it", turnedBox, half, {1, 6, 3}, {1, -2, 3}},
        {"turned: along an axis", turnedBox, half, turnedBox * btVector3(-4, 0.1f, 0.3f),
         turnedBox * btVector3(4, 0.1f, 0.3f)},
        {"turned: beside a face", turnedBox, half, turnedBox * btVector3(-4, 0.65f, 0.3f),
         turnedBox * btVector3(4, 0.65f, 0.3f)},
    };
    for (const RayCase& c : cases) EXPECT_TRUE(expectSameAnswer(c)) << c.what;
}

TEST(RayBoxEntry, EntersNothingFromInsideAndAFaceAtOnceFromOnIt) {
    const btVector3 half{1, 0.5f, 2};
    struct Case {
        const char* what;
        btVector3 from, to;
        bool enters;
        btScalar fraction;
        btVector3 normal;
    };
    const Case cases[] = {
        {"from the centre", {0, 0, 0}, {0, -3, 0}, false, 0, {}},
        {"from inside, along an axis", {0.5f, 0.1f, 0}, {5, 0.1f, 0}, false, 0, {}},
        {"from on the top, going in", {0, 0.5f, 0}, {0, -1.5f, 0}, true, 0, {0, 1, 0}},
        {"from on the top, going away", {0, 0.5f, 0}, {0, 3, 0}, false, 0, {}},
        {"box behind the ray", {0, 2, 0}, {0, 4, 0}, false, 0, {}},
        {"halfway, from the side", {-3, 0, 0}, {1, 0, 0}, true, 0.5f, {-1, 0, 0}},
        {"slanted, onto the top", {2.5f, 2.5f, 0}, {-1.5f, -1.5f, 0}, true, 0.5f, {0, 1, 0}},
        // Touching counts: down an edge's line, and along a face's plane.
        {"down the line of an edge", {1, 2.5f, 0}, {1, -1.5f, 0}, true, 0.5f, {0, 1, 0}},
        {"along the top's plane", {-3, 0.5f, 0}, {1, 0.5f, 0}, true, 0.5f, {-1, 0, 0}},
        {"beside the top's plane", {-3, 0.501f, 0}, {1, 0.501f, 0}, false, 0, {}},
        {"parallel, short of the box", {-3, 0, 0}, {-1.5f, 0, 0}, false, 0, {}},
    };
    for (const Case& c : cases) {
        const auto entry = rayEntersBox(c.from, c.to, half);
        ASSERT_EQ(entry.has_value(), c.enters) << c.what;
        if (!entry) continue;
        EXPECT_NEAR(entry->fraction, c.fraction, 1e-6f) << c.what;
        EXPECT_EQ(entry->normal, c.normal) << c.what;
    }
}

}  // namespace
}  // namespace engine
