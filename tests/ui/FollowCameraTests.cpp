// The follow camera: it trails the car at its own fixed depth and tilts down more
// the higher it is.

#include <gtest/gtest.h>

#include "CameraWorld.h"
#include "engine/core/Math.h"

namespace camera_testing {
namespace {

using FollowCamera = CameraWorld;

TEST_F(FollowCamera, KeepsItsDepthWhateverTheCarsDepth) {
    loadCourse("desert01");
    ASSERT_TRUE(framesUntil([&] { return followCamera().reachTargetSpeed; }, 400));
    const float depth = followCamera().OffsetDistance.z;

    // The real car drives off along the course, in the play plane.
    input.holdAxis(1, "Vertical", 1.0f);
    frames(60);
    const engine::Vec3 carAt = car().transform().worldPosition();
    const engine::Vec3 cameraAt = camera().transform().worldPosition();
    ASSERT_GT(carAt.x, kSpawnX + 3.0f);
    EXPECT_FLOAT_EQ(cameraAt.z, depth);
    EXPECT_NEAR(cameraAt.x, carAt.x + followCamera().OffsetDistance.x, 0.5f);

    // Something followed off the play plane does not pull the camera with it.
    car().setEnabled(false);
    engine::SceneObject* drifting = world.createObject("Drifting");
    drifting->transform().setWorldPosition({carAt.x, carAt.y, 6.0f});
    followCamera().targetCar = drifting;
    for (int i = 0; i < 30; ++i) {
        frames(1);
        followCamera().ManualUpdate();
        EXPECT_FLOAT_EQ(camera().transform().worldPosition().z, depth);
    }
}

TEST_F(FollowCamera, TiltsAndBacksUpByItsHeight) {
    const struct {
        float height;
        float heightOffsetTowards;
    } cases[] = {{16.0f, 3.0f}, {15.0f, 1.96f}, {4.0f, 1.96f}};
    frames(1);  // a frame's length for the step
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        engine::SceneObject* target = world.createObject("Target");
        engine::SceneObject* cam = world.createObject("Cam");
        auto* follow = cam->addComponent<CarFollowCamera>();
        follow->setEnabled(false);  // stepped by hand, as the car would
        follow->targetCar = target;
        follow->OffsetDistance = {4.0f, 2.5f, -14.0f};
        cam->transform().setWorldPosition({0.0f, c.height, -14.0f});

        follow->ManualUpdate();
        EXPECT_FLOAT_EQ(follow->camRotation.x, c.height);
        const float dt = world.time().deltaTime();
        EXPECT_NEAR(follow->OffsetDistance.y, 2.5f + (c.heightOffsetTowards - 2.5f) * dt, 1e-5f);
        // Turned a step of dt toward a pitch equal to the height, from level.
        const float pitch = engine::eulerFromQuat(cam->transform().worldRotation()).x;
        EXPECT_NEAR(pitch, c.height * dt, 0.05f);
        world.destroyNow(cam);
        world.destroyNow(target);
    }
}

TEST_F(FollowCamera, CreepsUntilTheStartUpDelayEnds) {
    loadCourse("desert01");
    ASSERT_TRUE(framesUntil([&] { return followCamera().enabled(); }, 400));
    frames(1);
    // Sent well away from the car, it closes in at 3 m/s at first ...
    camera().transform().setWorldPosition({kSpawnX + 60.0f, 20.0f, -14.0f});
    const engine::Vec3 before = camera().transform().worldPosition();
    frames(3);
    EXPECT_NEAR(glm::distance(before, camera().transform().worldPosition()), 3 * 3.0f / 30.0f,
                1e-3f);
    // ... and at full follow speed once the car is set going.
    ASSERT_TRUE(framesUntil([&] { return followCamera().reachTargetSpeed; }, 100));
    frames(20);
    const engine::Vec3 carAt = car().transform().worldPosition();
    EXPECT_NEAR(camera().transform().worldPosition().x, carAt.x + followCamera().OffsetDistance.x,
                0.5f);
}

}  // namespace
}  // namespace camera_testing
