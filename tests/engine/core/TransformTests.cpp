// Poses, Euler angles and the hierarchy.

#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <utility>
#include <vector>

#include "engine/core/World.h"

namespace {

// Checks the transform hierarchy of an engine world: each test creates objects, sets their local
// poses and compares what the transforms then report with results worked out by hand or built
// separately with glm. Most values compare within this tolerance, while the matrix and inverse
// tests compare exactly. The registry is declared before the world because the world is built from
// it, so it is also destroyed after it. Parents are passed as pointers to transforms whose
// references stay in use while further objects are created.
constexpr float kTolerance = 1e-4f;

void expectNear(const engine::Vec3& actual, const engine::Vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
    EXPECT_NEAR(actual.z, expected.z, kTolerance);
}

TEST(Transform, YawNinetyFacesPlusX) {
    engine::TypeRegistry registry;
    engine::World world(registry);
    engine::Transform& car = world.createObject("Car")->transform();
    // A quarter turn about Y carries +Z onto +X and +X onto -Z, which gives the expected forward
    // (1, 0, 0) and right (0, 0, -1). Up lies on the axis of the turn and stays put.
    car.setLocalEulerAngles({0, 90, 0});
    expectNear(car.forward(), {1, 0, 0});
    expectNear(car.right(), {0, 0, -1});
    expectNear(car.up(), {0, 1, 0});
}

TEST(Transform, EulerAnglesRoundTrip) {
    const engine::Vec3 cases[] = {
        {0, 0, 0}, {10, 20, 30}, {0, 90, 0}, {350, 45, 5}, {30, 200, 300}};
    for (const engine::Vec3& angles : cases) {
        // The angles themselves are not compared, since different triples can describe one
        // rotation: {30, 200, 300} may come back as other numbers. Both triples are turned into
        // quaternions again and those are compared.
        const engine::Vec3 back = engine::eulerFromQuat(engine::quatFromEuler(angles));
        const engine::Quat a = engine::quatFromEuler(angles), b = engine::quatFromEuler(back);
        // A quaternion and its negative are the same rotation, so a dot product of -1 is as good
        // as 1, hence the absolute value.
        EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, kTolerance)
            << angles.x << "," << angles.y << "," << angles.z;
    }
}

TEST(Transform, ChildrenFollowTheirParentAndReparentingKeepsTheWorldPose) {
    engine::TypeRegistry registry;
    engine::World world(registry);
    engine::Transform& lift = world.createObject("Lift")->transform();
    engine::Transform& box = world.createObject("Box", &lift)->transform();
    box.setLocalPosition({1, 2, 0});
    lift.setLocalPosition({10, 0, 0});
    lift.setLocalEulerAngles({0, 0, 90});
    // The quarter turn about Z takes the local (1, 2, 0) to (-2, 1, 0), and the lift's position
    // adds 10 to x, giving (8, 1, 0).
    expectNear(box.worldPosition(), {8, 1, 0});

    // Read just before the parent moves, with the box itself left alone, so that only the lift's
    // move can account for a higher version.
    const uint64_t before = box.worldVersion();
    lift.translate({0, 1, 0}, engine::Space::World);
    EXPECT_GT(box.worldVersion(), before) << "a parent's move changes the child's version";

    // With true the world pose is kept: the lift's step up by 1 had put the box at (8, 2, 0), and
    // it must stay there once it has no parent.
    box.setParent(nullptr, true);
    expectNear(box.worldPosition(), {8, 2, 0});
    engine::Transform& crane = world.createObject("Crane")->transform();
    crane.setLocalPosition({0, 5, 0});
    // With false the local numbers are kept instead. The same (8, 2, 0) now counts from the crane
    // at (0, 5, 0), so the box jumps to y = 7 in the world.
    box.setParent(&crane, false);
    expectNear(box.localPosition(), {8, 2, 0});
    expectNear(box.worldPosition(), {8, 7, 0});
}

TEST(Transform, ACycleIsRefused) {
    engine::TypeRegistry registry;
    engine::World world(registry);
    engine::Transform& a = world.createObject("A")->transform();
    engine::Transform& b = world.createObject("B", &a)->transform();
    // B already hangs below A, so this link would close a loop with no root. The call must leave
    // both existing links as they were.
    a.setParent(&b);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(b.parent(), &a);
}

}  // namespace

namespace {

// The pose each level of a hierarchy is given.
struct LocalPose {
    engine::Vec3 position;
    engine::Vec3 degrees;
    engine::Vec3 scale;
};

TEST(Transform, AWorldPoseIsTheProductOfTheLocalPosesAboveIt) {
    const std::vector<std::vector<LocalPose>> chains = {
        {{{3, -2, 0}, {0, 0, 35}, {1, 1, 1}}},
        {{{10, 0, 0}, {0, 0, 90}, {1, 1, 1}}, {{1, 2, 0}, {0, 0, -20}, {1, 1, 1}}},
        // A crane arm scaled unevenly, its hook turned about every axis, a load below.
        {{{-4.5f, 7.25f, 0.5f}, {10, 20, 30}, {2, 0.5f, 1.5f}},
         {{0.3f, -1.1f, 2}, {-45, 5, 170}, {1, 3, 0.25f}},
         {{1e3f, -0.001f, 12}, {0, 90, 0}, {-1, 1, 1}}},
    };
    const engine::Mat4 identity(1.0f);
    for (size_t c = 0; c < chains.size(); ++c) {
        SCOPED_TRACE(c);
        engine::TypeRegistry registry;
        engine::World world(registry);
        engine::Transform* parent = nullptr;
        // Carries the product down the chain, so each level is checked as it is added and a
        // failure shows at the first level that differs.
        engine::Mat4 expected = identity;
        for (const LocalPose& pose : chains[c]) {
            engine::Transform& link = world.createObject("Link", parent)->transform();
            link.setLocalPosition(pose.position);
            link.setLocalEulerAngles(pose.degrees);
            link.setLocalScale(pose.scale);
            // A point is scaled first, then rotated, then moved. The rotation is read back from
            // the link instead of being built from the degrees, so the test judges how the parts
            // are combined and not how Euler angles are converted.
            const engine::Mat4 local = glm::translate(identity, pose.position) *
                                       glm::mat4_cast(link.localRotation()) *
                                       glm::scale(identity, pose.scale);
            // A child's local matrix goes on the right, so that a point passes through its own
            // pose before its parent's. The exact comparison below also depends on multiplying in
            // this order, from the root down.
            expected = parent == nullptr ? local : expected * local;
            // Exactly: a run's poses must not move by a rounding from one build to the next.
            const engine::Mat4& found = link.localToWorld();
            for (int column = 0; column < 4; ++column) {
                for (int row = 0; row < 4; ++row)
                    EXPECT_EQ(found[column][row], expected[column][row]) << column << "," << row;
            }
            parent = &link;
        }
    }
}

}  // namespace

namespace {

// The world-to-local pose is kept between moves: it must follow every kind of move
// (the object's own, an ancestor's, a new parent) and stay the exact inverse.
TEST(Transform, AnInversePointFollowsEveryMoveAndIsTheExactInverse) {
    engine::TypeRegistry registry;
    engine::World world(registry);
    engine::Transform& crane = world.createObject("Crane")->transform();
    engine::Transform& arm = world.createObject("Arm", &crane)->transform();
    engine::Transform& hook = world.createObject("Hook", &arm)->transform();
    engine::Transform& dock = world.createObject("Dock")->transform();
    crane.setLocalPosition({3, -2, 0.5f});
    arm.setLocalEulerAngles({10, 20, 30});
    arm.setLocalScale({2, 0.5f, 1.5f});
    dock.setLocalEulerAngles({0, 45, 0});
    const engine::Vec3 point(7.25f, -1.5f, 4);

    // The moves run in order on the same four objects and build on one another. The first does
    // nothing, so an inverse has already been asked for before the first real move and a stale one
    // would show.
    const std::vector<std::pair<const char*, std::function<void()>>> moves = {
        {"as made", [] {}},
        {"its own move",
         [&] {
             hook.setLocalPosition({0.3f, -1.1f, 2});
         }},
        {"its parent turned",
         [&] {
             arm.setLocalEulerAngles({-45, 5, 170});
         }},
        {"the top moved",
         [&] {
             crane.translate({0, 4, 0}, engine::Space::World);
         }},
        {"a new parent", [&] { hook.setParent(&dock, false); }},
        {"the new parent moved",
         [&] {
             dock.setLocalPosition({-9, 0, 1});
         }},
    };
    for (const auto& [what, move] : moves) {
        SCOPED_TRACE(what);
        move();
        const engine::Vec3 expected =
            engine::Vec3(glm::inverse(hook.localToWorld()) * engine::Vec4(point, 1.0f));
        const engine::Vec3 found = hook.inverseTransformPoint(point);
        EXPECT_EQ(found.x, expected.x);
        EXPECT_EQ(found.y, expected.y);
        EXPECT_EQ(found.z, expected.z);
        // Going there and back rounds twice, so this check takes the tolerance while the three
        // above are exact.
        expectNear(hook.transformPoint(found), point);
    }
}

}  // namespace
