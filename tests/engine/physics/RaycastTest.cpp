// Ray casts: closest hit, reach, triggers, rays starting inside a collider, meshes.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "SimulationScene.h"
#include "engine/physics/PhysicsSimulation.h"

namespace physics_test {
namespace {

TEST(Raycast, FindsTheClosestSolidWithinReach) {
    // The world is not stepped in this test, so the casts must find colliders from the poses they
    // were created with.
    PhysicsSimulation world;
    const ColliderId ground = addGround(world);
    ColliderId near;
    const BodyId box = addBox(world, {0.0f, 3.0f, 0.0f}, Vec3{1.0f}, 1.0f, &near);
    world.setUseGravity(box, false);
    struct Case {
        const char* what;
        Vec3 origin;
        float reach;
        bool hits;
        ColliderId collider;
        float distance;
    };
    // The 1 m box at y = 3 has its top at 3.5, so a ray from y = 10 meets it after 6.5 m. At x = 5
    // the ray clears the box and reaches the ground's top at y = 0 after 10 m. The slab ends at x
    // = 20, so nothing lies under x = 50.
    const Case cases[] = {
        {"box above ground", {0.0f, 10.0f, 0.0f}, kUnlimitedDistance, true, near, 6.5f},
        {"ground beside box", {5.0f, 10.0f, 0.0f}, kUnlimitedDistance, true, ground, 10.0f},
        {"too short", {5.0f, 10.0f, 0.0f}, 9.0f, false, {}, 0.0f},
        {"just long enough", {5.0f, 10.0f, 0.0f}, 10.01f, true, ground, 10.0f},
        {"off the ground", {50.0f, 10.0f, 0.0f}, kUnlimitedDistance, false, {}, 0.0f},
    };
    for (const Case& c : cases) {
        // The direction is 2 long on purpose: reach and distance must be in metres, not multiples
        // of the direction. If the 9 m reach were scaled by it, the ray would cover 18 m and hit
        // the ground.
        const auto hit = world.raycast(c.origin, {0.0f, -2.0f, 0.0f}, c.reach);
        ASSERT_EQ(hit.has_value(), c.hits) << c.what;
        if (!hit) continue;
        EXPECT_EQ(hit->collider, c.collider) << c.what;
        EXPECT_NEAR(hit->distance, c.distance, 1e-3f) << c.what;
        EXPECT_NEAR(hit->point.y, c.origin.y - c.distance, 1e-3f) << c.what;
        EXPECT_NEAR(hit->normal.y, 1.0f, 1e-4f) << c.what;
        EXPECT_EQ(hit->body, world.bodyOf(c.collider)) << c.what;
    }
}

TEST(Raycast, IgnoresTheBoxItStartsInside) {
    PhysicsSimulation world;
    const ColliderId ground = addGround(world);
    ColliderId shell;
    const BodyId box = addBox(world, {0.0f, 2.0f, 0.0f}, Vec3{2.0f}, 1.0f, &shell);
    world.setUseGravity(box, false);
    // The ray starts at the centre of the 2 m box, whose lower face is 1 m below. A distance of 2
    // shows that the face was skipped on the way out and the ground was hit.
    const auto down = world.raycast({0.0f, 2.0f, 0.0f}, {0.0f, -1.0f, 0.0f});
    ASSERT_TRUE(down.has_value());
    EXPECT_EQ(down->collider, ground);
    EXPECT_NEAR(down->distance, 2.0f, 1e-3f);
    // From outside the same box is hit.
    const auto fromAbove = world.raycast({0.0f, 6.0f, 0.0f}, {0.0f, -1.0f, 0.0f});
    ASSERT_TRUE(fromAbove.has_value());
    EXPECT_EQ(fromAbove->collider, shell);
}

TEST(Raycast, PassesThroughTriggers) {
    PhysicsSimulation world;
    const ColliderId ground = addGround(world);
    // The trigger's top is at y = 0.6, between the ray's start and the ground, so a solid collider
    // here would have been the closer hit.
    world.createCollider({}, boxShape({4.0f, 0.2f, 4.0f}, {0.0f, 0.5f, 0.0f}, true));
    const auto hit = world.raycast({0.0f, 3.0f, 0.0f}, {0.0f, -1.0f, 0.0f});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, ground);
}

TEST(Raycast, HitsARampMeshOnItsSlopeAndNotFromInside) {
    PhysicsSimulation world;
    ColliderSettings ramp;
    ramp.shape.kind = ShapeKind::Mesh;
    ramp.shape.mesh = std::make_shared<TriangleMesh>(TriangleMesh::wedge({4.0f, 2.0f, 4.0f}));
    ramp.pose.position = {0.0f, 1.0f, 0.0f};
    const ColliderId wedge = world.createCollider({}, ramp);
    ASSERT_TRUE(world.exists(wedge));
    // The slope rises from y = 0 at x = -2 to y = 2 at x = 2: at x = 1 it is at 1.5.
    const auto onSlope = world.raycast({1.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f});
    ASSERT_TRUE(onSlope.has_value());
    EXPECT_NEAR(onSlope->point.y, 1.5f, 1e-3f);
    // The wedge climbs 2 m over 4 m, so its normal lies along (-1, 2), whose length is the root of
    // 5; x comes to about -0.447.
    EXPECT_NEAR(onSlope->normal.x, -1.0f / std::sqrt(5.0f), 1e-3f);
    // At x = 1 the start is 1 m below the slope, within the wedge. Going up, the ray meets the
    // slope from behind, which must not count.
    const auto inside = world.raycast({1.0f, 0.5f, 0.0f}, {0.0f, 1.0f, 0.0f}, 10.0f);
    EXPECT_FALSE(inside.has_value());
}

TEST(Raycast, DisabledAndDestroyedCollidersAreNotHit) {
    PhysicsSimulation world;
    const ColliderId ground = addGround(world);
    const ColliderId shelf =
        world.createCollider({}, boxShape({2.0f, 0.2f, 2.0f}, {0.0f, 2.0f, 0.0f}));
    // Each change must show in the very next cast, with no step between. The shelf's top is at y =
    // 2.1, so while enabled it hides the ground from a ray starting at y = 5.
    world.setColliderEnabled(shelf, false);
    EXPECT_EQ(world.raycast({0.0f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f})->collider, ground);
    world.setColliderEnabled(shelf, true);
    EXPECT_EQ(world.raycast({0.0f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f})->collider, shelf);
    world.destroyCollider(shelf);
    EXPECT_FALSE(world.exists(shelf));
    EXPECT_EQ(world.raycast({0.0f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f})->collider, ground);
}

}  // namespace
}  // namespace physics_test
