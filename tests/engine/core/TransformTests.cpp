// Poses, Euler angles and the hierarchy.

#include <gtest/gtest.h>

#include "engine/core/World.h"

namespace {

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
    car.setLocalEulerAngles({0, 90, 0});
    expectNear(car.forward(), {1, 0, 0});
    expectNear(car.right(), {0, 0, -1});
    expectNear(car.up(), {0, 1, 0});
}

TEST(Transform, EulerAnglesRoundTrip) {
    const engine::Vec3 cases[] = {
        {0, 0, 0}, {10, 20, 30}, {0, 90, 0}, {350, 45, 5}, {30, 200, 300}};
    for (const engine::Vec3& angles : cases) {
        const engine::Vec3 back = engine::eulerFromQuat(engine::quatFromEuler(angles));
        const engine::Quat a = engine::quatFromEuler(angles), b = engine::quatFromEuler(back);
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
    expectNear(box.worldPosition(), {8, 1, 0});

    const uint64_t before = box.worldVersion();
    lift.translate({0, 1, 0}, engine::Space::World);
    EXPECT_GT(box.worldVersion(), before) << "a parent's move changes the child's version";

    box.setParent(nullptr, true);
    expectNear(box.worldPosition(), {8, 2, 0});
    engine::Transform& crane = world.createObject("Crane")->transform();
    crane.setLocalPosition({0, 5, 0});
    box.setParent(&crane, false);
    expectNear(box.localPosition(), {8, 2, 0});
    expectNear(box.worldPosition(), {8, 7, 0});
}

TEST(Transform, ACycleIsRefused) {
    engine::TypeRegistry registry;
    engine::World world(registry);
    engine::Transform& a = world.createObject("A")->transform();
    engine::Transform& b = world.createObject("B", &a)->transform();
    a.setParent(&b);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(b.parent(), &a);
}

}  // namespace
