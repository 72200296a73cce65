// The breakable box template hit by the real car: the whole box goes, its brokenPieces
// come out and fall apart, and the car drives on.

#include "MechanismWorld.h"

namespace level_testing {
namespace {

using BreakableBox = MechanismWorld;

TEST_F(BreakableBox, TheCarSmashesItIntoFallingPieces) {
    road(-20.0f, 60.0f);
    ASSERT_NE(prop("BreakableBox", {20.0f, 0.5f, 0.0f}), nullptr);
    engine::SceneObject& whole = object("BreakableBoxProp/BreakableBox");
    engine::SceneObject& brokenPieces = object("BreakableBoxProp/Pieces");
    const vehicle_testing::SpawnedCar car = spawn("Car1", {0.0f, kSpawnHeight, 0.0f});
    ASSERT_NE(car.object, nullptr);
    seconds(1.0f);
    EXPECT_TRUE(whole.activeSelf());
    EXPECT_FALSE(brokenPieces.activeSelf());

    EXPECT_TRUE(driveTo(car, 30.0f, 15.0f)) << "the box stopped the car";
    EXPECT_FALSE(whole.activeSelf());
    ASSERT_TRUE(brokenPieces.activeSelf());
    seconds(1.0f);
    // The brokenPieces were knocked or fell out of the box's shape.
    int moved = 0;
    for (const engine::Transform* piece : brokenPieces.transform().children()) {
        if (glm::distance(piece->worldPosition(), engine::Vec3{20.0f, 0.5f, 0.0f}) > 0.7f) ++moved;
    }
    EXPECT_GE(moved, 2) << "the brokenPieces stayed stacked where the box stood";
}

}  // namespace
}  // namespace level_testing
