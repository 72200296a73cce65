// The two orbit cameras that trail a target from behind.

#include <gtest/gtest.h>

#include "CameraWorld.h"
#include "core/ZorEvents.h"
#include "ui/SmoothFollow.h"
#include "ui/carCamera.h"

namespace camera_testing {
namespace {

// Puts a target one unit above the ground for the cameras to trail; each test sets its heading and
// adds its own camera.
class OrbitCamera : public CameraWorld {
protected:
    OrbitCamera() {
        target = world.createObject("Target");
        target->transform().setWorldPosition({0.0f, 1.0f, 0.0f});
    }

    // Maps the angle to -180..180, so that a left turn compares as a negative number: 340 becomes
    // -20.
    float cameraYaw(const engine::SceneObject& cam) const {
        const float yaw = engine::eulerFromQuat(cam.transform().worldRotation()).y;
        return yaw > 180.0f ? yaw - 360.0f : yaw;
    }

    engine::SceneObject* target = nullptr;
};

// The limit holds on both sides: a heading of 270 is -90 and stops at -45, while 30 and -20 lie
// within it and are reached in full.
TEST_F(OrbitCamera, CarCameraTurnsNoFurtherThan45Degrees) {
    const struct {
        float targetYaw;
        float stopsAt;
    } cases[] = {{90.0f, 45.0f}, {270.0f, -45.0f}, {30.0f, 30.0f}, {340.0f, -20.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.targetYaw);
        target->transform().setLocalEulerAngles({0.0f, c.targetYaw, 0.0f});
        engine::SceneObject* cam = world.createObject("Orbit");
        auto* orbit = cam->addComponent<carCamera>();
        orbit->target = target;
        orbit->rotationDamping = 3.0f;
        orbit->heightDamping = 2.0f;
        orbit->height = 1.0f;
        // Long enough for the damped turn to settle to within half a degree.
        frames(150);
        EXPECT_NEAR(cameraYaw(*cam), c.stopsAt, 0.5f);
        // Behind the target along its heading, at the set distance on the ground plane.
        const engine::Vec3 gap =
            target->transform().worldPosition() - cam->transform().worldPosition();
        EXPECT_NEAR(glm::length(engine::Vec2{gap.x, gap.z}), orbit->distance, 0.05f);
        // The next case needs a new camera that has not already turned.
        world.destroyNow(cam);
    }
}

// Unlike carCamera, this one has no limit and reaches the full 90 degrees.
TEST_F(OrbitCamera, SmoothFollowTurnsAllTheWayAndRisesToItsHeight) {
    target->transform().setLocalEulerAngles({0.0f, 90.0f, 0.0f});
    engine::SceneObject* cam = world.createObject("Orbit");
    auto* orbit = cam->addComponent<SmoothFollow>();
    orbit->target = target;
    orbit->rotationDamping = 3.0f;
    orbit->heightDamping = 3.0f;
    frames(150);
    EXPECT_NEAR(cameraYaw(*cam), 90.0f, 0.5f);
    EXPECT_NEAR(cam->transform().worldPosition().y, 1.0f + orbit->height, 0.05f);
    // A heading of 90 faces +x, so behind the target is -x.
    EXPECT_NEAR(cam->transform().worldPosition().x, -orbit->distance, 0.05f);
}

// Starts away from the origin, so that a jump to a default position would show.
TEST_F(OrbitCamera, WithoutATargetNothingMoves) {
    engine::SceneObject* cam = world.createObject("Orbit");
    cam->transform().setWorldPosition({1.0f, 2.0f, 3.0f});
    cam->addComponent<carCamera>();
    cam->addComponent<SmoothFollow>();
    frames(10);
    EXPECT_EQ(cam->transform().worldPosition(), engine::Vec3(1.0f, 2.0f, 3.0f));
}

}  // namespace
}  // namespace camera_testing
