#include "ui/RunTally.h"

#include <cmath>

#include "core/ZorEvents.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/physics/WheelCollider.h"
#include "vehicle/PlayerCar.h"

namespace {

constexpr float kFullTurn = 360.0f;
constexpr float kDegreesPerRadian = 57.2957795f;

// The smallest signed step from one angle to another, degrees.
float angleStep(float from, float to) {
    float step = std::fmod(to - from + 180.0f, kFullTurn);
    if (step < 0.0f) step += kFullTurn;
    return step - 180.0f;
}

}  // namespace

void RunTally::onFirstFrame() {
    SpawnPoint = world().findWithTag("SpawnPoint");
    findCar();
}

void RunTally::onFrame() {
    // The car is spawned by the level controller and may come after this object.
    if (!car) findCar();
    PlayerCar* driver = car.get();
    if (driver == nullptr) return;
    if (driver->lifeState() != PlayerStates::Alive) {
        // A crash in the air or the finish ends the jump unpaid.
        airTime = 0.0f;
        turned = 0.0f;
        return;
    }
    countDistance(*driver);
    countStunts(*driver, world().time().frameDelta);
}

void RunTally::findCar() {
    car = findPlayerCar(world());
    if (PlayerCar* driver = car.get()) lastPitch = pitchOf(*driver);
}

void RunTally::countDistance(PlayerCar& driver) {
    const float start = SpawnPoint ? SpawnPoint->transform().worldPosition().x : 0.0f;
    const float along = driver.controls().transform().worldPosition().x - start;
    // Only new ground counts: rolling back, or being put back at a checkpoint,
    // does not take metres away nor pay them twice.
    const auto metres = static_cast<int32_t>(std::floor(along));
    if (metres <= metresCounted) return;
    ZorEvents::AddDistance.raise(metres - metresCounted);
    metresCounted = metres;
}

void RunTally::countStunts(PlayerCar& driver, float frame) {
    const float pitch = pitchOf(driver);
    const float step = angleStep(lastPitch, pitch);
    lastPitch = pitch;
    if (driver.anyWheelGrounded()) {
        land();
        return;
    }
    airTime += frame;
    turned += step;
}

float RunTally::pitchOf(PlayerCar& driver) const {
    // The course runs along x in the plane z = 0, so the car's pitch is the
    // direction of its roof in that plane.
    const engine::Vec3 up = driver.controls().transform().worldRotation() * engine::kUp;
    return std::atan2(up.x, up.y) * kDegreesPerRadian;
}

void RunTally::land() {
    int32_t points = 0;
    if (airTime >= kShortestJump)
        points += static_cast<int32_t>(std::lround(airTime * kPointsPerAirSecond));
    points += static_cast<int32_t>(std::fabs(turned) / kFullTurn) * kPointsPerFlip;
    airTime = 0.0f;
    turned = 0.0f;
    if (points > 0) ZorEvents::AddScore.raise(points);
}
