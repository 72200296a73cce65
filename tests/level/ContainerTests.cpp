// The swinging container template on its periodic path with the real car: it
// knocks a car standing in its swing and carries one standing on its roof.

#include <algorithm>
#include <cmath>

#include "MechanismWorld.h"
#include "level/ContainerMover.h"
#include "level/ContainerMover1.h"

namespace level_testing {
namespace {

constexpr float kPi = 3.14159265f;

class SwingingContainer : public MechanismWorld {
protected:
    // The container hung at `centre` with its swing set to `distance`.
    engine::SceneObject* hang(const engine::Vec3& centre, const engine::Vec3& distance) {
        engine::SceneObject* container = prop("SwingingContainer", centre);
        if (container == nullptr) return nullptr;
        container->component<ContainerMover>()->MovementDistance = distance;
        return container;
    }
};

TEST_F(SwingingContainer, KnocksBackACarStandingInItsSwing) {
    road(-40.0f, 40.0f);
    const vehicle_testing::SpawnedCar car = spawn("Car1", {0.0f, kSpawnHeight, 0.0f});
    ASSERT_NE(car.object, nullptr);
    seconds(1.0f);
    // Swings between x = 2 and x = 14: its near side reaches 1 m past the car's centre.
    ASSERT_NE(hang({8.0f, 1.5f, 0.0f}, {6.0f, 0.0f, 0.0f}), nullptr);
    seconds(5.0f);
    EXPECT_LT(car.object->transform().worldPosition().x, -0.5f) << "the car was not pushed";
}

TEST_F(SwingingContainer, CarriesACarStandingOnItsRoofUpAndDown) {
    engine::SceneObject* container = hang({0.0f, 3.0f, 0.0f}, {0.0f, 2.0f, 0.0f});
    ASSERT_NE(container, nullptr);
    steps(1);
    const vehicle_testing::SpawnedCar car = spawn("Car1", {0.0f, 3.0f + 1.3f + kSpawnHeight, 0.0f});
    ASSERT_NE(car.object, nullptr);
    float lowest = 1e9f;
    float highest = -1e9f;
    for (int i = 0; i < 7 * kStepsPerSecond; ++i) {
        steps(1);
        if (i < kStepsPerSecond) continue;  // settling on the roof
        const float y = car.object->transform().worldPosition().y;
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
        // On the roof all the way: just above the container's top.
        const float roof = container->transform().worldPosition().y + 1.3f;
        ASSERT_GT(y, roof - 0.2f) << "fell through at step " << i;
        ASSERT_LT(y, roof + 2.0f) << "thrown off at step " << i;
    }
    EXPECT_GT(highest - lowest, 3.5f) << "the car did not go up and down with it";
}

// One swing takes 2 pi seconds of game time, or pi with the sideways pace doubled;
// the clock is the game's, not the container's, so a late container joins in step.
TEST_F(SwingingContainer, SwingsWithThePeriodOfTheGameClock) {
    struct Case {
        const char* type;
        float speed;
        float period;  // seconds
    };
    const Case cases[] = {{"ContainerMover", 0.0f, 2.0f * kPi}, {"ContainerMover1", 2.0f, kPi}};
    frames(45);  // the clock has run before the containers appear
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        engine::SceneObject* container = world.createObject(c.type);
        container->transform().setWorldPosition({0.0f, 3.0f, 0.0f});
        if (c.speed == 0.0f) {
            container->addComponent<ContainerMover>()->MovementDistance = {5.0f, 0.0f, 0.0f};
        } else {
            auto* mover = container->addComponent<ContainerMover1>();
            mover->MovementDistance = {5.0f, 0.0f, 0.0f};
            mover->speed = c.speed;
        }
        frames(1);
        const auto phase = [&] {
            return std::fmod(static_cast<float>(world.time().time), c.period) / c.period;
        };
        float leftmost = 1e9f;
        float rightmost = -1e9f;
        for (int i = 0; i < 400; ++i) {
            frames(1);
            const float x = container->transform().worldPosition().x;
            leftmost = std::min(leftmost, x);
            rightmost = std::max(rightmost, x);
            // Rightmost at the start of each period, leftmost half way through it.
            if (phase() < 0.01f || phase() > 0.99f) {
                EXPECT_NEAR(x, 5.0f, 0.05f);
            }
            if (std::abs(phase() - 0.5f) < 0.01f) {
                EXPECT_NEAR(x, -5.0f, 0.05f);
            }
        }
        EXPECT_NEAR(leftmost, -5.0f, 0.05f);
        EXPECT_NEAR(rightmost, 5.0f, 0.05f);
        EXPECT_NEAR(container->transform().worldPosition().y, 3.0f, 1e-4f);
        world.destroyNow(container);
    }
}

}  // namespace
}  // namespace level_testing
