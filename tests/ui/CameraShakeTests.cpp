// The camera shake raised over the event bus.

#include <gtest/gtest.h>

#include "CameraWorld.h"
#include "core/ZorEvents.h"
#include "ui/CameraShake.h"

namespace camera_testing {
namespace {

class Shake : public CameraWorld {
protected:
    Shake() {
        shaken = world.createObject("Shaken");
        shaken->transform().setLocalPosition(home);
        shake = shaken->addComponent<CameraShake>();
        // Takes the component through its first frame before a test raises an event.
        frames(1);
    }

    // Measured from the component's own centre, not from `home`, because a shake may be centred
    // elsewhere.
    float offset() const {
        return glm::distance(shaken->transform().localPosition(), shake->originalPos);
    }

    const engine::Vec3 home{3.0f, 2.0f, -14.0f};
    engine::SceneObject* shaken = nullptr;
    CameraShake* shake = nullptr;
};

TEST_F(Shake, TwoSmallShakesHalfASecondApartStopOneSecondAfterTheFirst) {
    ZorEvents::ShakeCameraSmall.raise();
    // At 30 frames a second, 15 frames are half a second.
    frames(15);
    ZorEvents::ShakeCameraSmall.raise();
    // Shaking within its radius until 1 s after the first ...
    engine::Vec3 last = shaken->transform().localPosition();
    int moves = 0;
    // Fourteen more frames end at frame 29, about 0.97 s after the first shake. The two frames
    // further down reach 31, about 1.03 s, so float rounding at exactly 1 s cannot decide the
    // result.
    for (int frame = 15; frame < 29; ++frame) {
        frames(1);
        EXPECT_LE(offset(), shake->shakeAmount + 1e-5f);
        // Exact comparison is meant: the position has to change on each of the 14 frames.
        if (shaken->transform().localPosition() != last) ++moves;
        last = shaken->transform().localPosition();
    }
    EXPECT_EQ(moves, 14);
    EXPECT_TRUE(shake->canShake);
    // ... then still, where the last shake left it, though the second was later.
    frames(2);
    EXPECT_FALSE(shake->canShake);
    last = shaken->transform().localPosition();
    frames(20);
    EXPECT_EQ(shaken->transform().localPosition(), last);
}

TEST_F(Shake, BigShakeLastsTwoSeconds) {
    ZorEvents::ShakeCameraBig.raise();
    // 59 frames are about 1.97 s and 61 about 2.03 s, one frame on either side of the end.
    frames(59);
    EXPECT_TRUE(shake->canShake);
    frames(2);
    EXPECT_FALSE(shake->canShake);
}

TEST_F(Shake, ShakesAboutWhereTheCameraStandsNow) {
    // The move is far larger than the shake, so shaking about the old place would leave a distance
    // of about 80 and fail the check.
    const engine::Vec3 moved = home + engine::Vec3{80.0f, 5.0f, 0.0f};
    shaken->transform().setLocalPosition(moved);
    ZorEvents::ShakeCameraSmall.raise();
    frames(5);
    EXPECT_LE(glm::distance(shaken->transform().localPosition(), moved),
              shake->shakeAmount + 1e-5f);
}

TEST_F(Shake, DisabledShakeHearsNothing) {
    shake->setEnabled(false);
    ZorEvents::ShakeCameraBig.raise();
    frames(5);
    EXPECT_FALSE(shake->canShake);
    // The flag alone would not show a move made without it, so the position must also be exactly
    // as set.
    EXPECT_EQ(shaken->transform().localPosition(), home);
}

}  // namespace
}  // namespace camera_testing
