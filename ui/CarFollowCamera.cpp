#include "ui/CarFollowCamera.h"

#include "core/CountDown.h"
#include "core/ZorEvents.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "ui/CameraMath.h"
#include "ui/LoadAnimator.h"
#include "vehicle/PlayerCar.h"

namespace {
// Where the camera waits until a fly-over or the follow step places it.
constexpr engine::Vec3 kParkedPosition{50.0f, 0.0f, 0.0f};
}  // namespace

void CarFollowCamera::onCreate() { transform().setWorldPosition(kParkedPosition); }

void CarFollowCamera::onEnable() {
    ZorEvents::OnGameStart.subscribe<&CarFollowCamera::OnGameStart>(*this);
}

void CarFollowCamera::onDisable() {
    ZorEvents::OnGameStart.unsubscribe<&CarFollowCamera::OnGameStart>(*this);
}

void CarFollowCamera::onFirstFrame() {
    carUserScript = findPlayerCar(world());
    if (PlayerCar* car = carUserScript.get()) car->controls().setEnabled(true);
    // A skipped fly-over (a replay, or the reload of a continue) leaves the camera
    // parked inside the course; the run starts with the camera at the car.
    auto* flyOver = object().component<LoadAnimator>();
    if (flyOver == nullptr || !flyOver->enabled()) jumpToCar();
    // The fly-over is over once this camera has taken charge.
    if (auto* animator = object().component<engine::Animator>()) animator->setEnabled(false);
    if (flyOver != nullptr) flyOver->setEnabled(false);
    // The count-down is counted over the car, not over the fly-over, and its "go"
    // is the moment the car can move.
    if (auto* countDown = world().findComponent<CountDown>()) {
        // A speed-up held through the fly-over would hurry the count-down too.
        world().setTimeScale(1.0f);
        countDown->begin();
    } else {
        callLater("lateSpeedChange", kStartUpDelay);
    }
}

void CarFollowCamera::OnGameStart(const Sender&) {
    if (!reachTargetSpeed) lateSpeedChange();
}

void CarFollowCamera::jumpToCar() {
    engine::SceneObject* car = targetCar.get();
    if (car == nullptr && carUserScript) car = &carUserScript->controls().object();
    if (car == nullptr) return;
    const engine::Vec3 carPosition = car->transform().worldPosition();
    camRotation.x = carPosition.y + OffsetDistance.y;
    transform().setWorldPositionAndRotation(
        {carPosition.x + OffsetDistance.x, carPosition.y + OffsetDistance.y, OffsetDistance.z},
        engine::quatFromEuler(camRotation));
}

void CarFollowCamera::lateSpeedChange() {
    reachTargetSpeed = true;
    if (PlayerCar* car = findPlayerCar(world())) car->setLifeState(PlayerStates::Alive);
    // Ends any speed-up the player held during the fly-over.
    world().setTimeScale(1.0f);
}

void CarFollowCamera::ManualUpdate() {
    engine::SceneObject* car = targetCar.get();
    if (car == nullptr) return;
    const float dt = world().time().deltaTime();
    if (reachTargetSpeed) speed = camera_math::lerp(speed, TargetSpeed, dt * kSpeedCatchUp);

    engine::Transform& camera = transform();
    const engine::Vec3 position = camera.worldPosition();
    camRotation.x = position.y;
    const float wantedHeight = position.y > kHighAbove ? kHighHeightOffset : kLowHeightOffset;
    OffsetDistance.y = camera_math::lerp(OffsetDistance.y, wantedHeight, dt);

    const engine::Quat aimed = engine::quatFromEuler(camRotation);
    const engine::Quat rotation =
        glm::slerp(camera.worldRotation(), aimed, std::clamp(dt, 0.0f, 1.0f));

    // The depth is the camera's own: the car's never moves it.
    const engine::Vec3 carPosition = car->transform().worldPosition();
    const engine::Vec3 wanted{carPosition.x + OffsetDistance.x, carPosition.y + OffsetDistance.y,
                              OffsetDistance.z};
    const engine::Vec3 moved = camera_math::moveTowards(position, wanted, speed * dt * kMoveScale);
    camera.setWorldPositionAndRotation(moved, rotation);
}
