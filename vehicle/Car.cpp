/*
 * Runs a car on a small state machine. Triggers, events and outside calls set currentState, and
 * the next physics step acts on it: Alive drives, while Succeeded and Dead each end the run once
 * and fall to None. The forward friction saved on the first frame is what a checkpoint reset gives
 * back after die() has taken it away. Fuel, flame and the pickup's loop are settled together
 * inside the drive step.
 */
#include "vehicle/Car.h"

#include <string>

#include <spdlog/spdlog.h>

#include "core/SavedKeys.h"
#include "core/ZorEvents.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/FrictionCurve.h"
#include "engine/storage/SettingsStore.h"
#include "vehicle/VehicleInput.h"

namespace {
// The match is case-sensitive and takes part of a name: "Coin (3)" contains "Coin", but
// "CHECKPOINT" does not contain "CheckPoint".
bool contains(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}
}  // namespace

void Car::onEnable() {
    NitrousAmount = kFullTank;
    ZorEvents::OnGameStart.subscribe<&Car::OnGameStart>(*this);
    ZorEvents::OnCheckPointReset.subscribe<&Car::OnCheckPointReset>(*this);
    camScript = nullptr;
    if (engine::SceneObject* camera = world().findWithTag("MainCamera"))
        camScript = dynamic_cast<engine::Behaviour*>(camera->component<FollowCameraRole>());
    if (FollowCameraRole* camera = followCamera()) camera->followCar(&object());
}

// camScript holds a plain Behaviour, so the role is cast back on each call; the result is null
// when no tagged camera has it.
FollowCameraRole* Car::followCamera() const {
    return dynamic_cast<FollowCameraRole*>(camScript.get());
}

void Car::onAfterFrame() {
    if (FollowCameraRole* camera = followCamera()) camera->ManualUpdate();
}

void Car::onDisable() {
    ZorEvents::OnGameStart.unsubscribe<&Car::OnGameStart>(*this);
    ZorEvents::OnCheckPointReset.unsubscribe<&Car::OnCheckPointReset>(*this);
}

void Car::onFirstFrame() {
    // The counter is static and would otherwise carry over from the last run.
    TempCoinCounter = 0;
    wheelGrips.clear();
    // An empty slot still adds a default curve, which keeps both lists on the same index.
    for (const auto& wheel : wheelColliders)
        wheelGrips.push_back(wheel ? wheel->forwardFriction() : engine::FrictionCurve{});
    rigidBody = object().component<engine::Rigidbody>();
    engine::Rigidbody* body = rigidBody.get();
    if (body == nullptr) return;
    if (const engine::SceneObject* centre = centerOfMass.get())
        body->setCenterOfMass(centre->transform().localPosition());
    startingDragValue = body->drag();
}

void Car::OnGameStart(const Sender&) { currentState = PlayerStates::Alive; }

// Undoes the loss of grip from die(). Before the first frame wheelGrips is empty, so nothing
// changes.
void Car::OnCheckPointReset(const Sender&) {
    for (size_t i = 0; i < wheelColliders.size() && i < wheelGrips.size(); ++i) {
        if (engine::WheelCollider* wheel = wheelColliders[i].get())
            wheel->setForwardFriction(wheelGrips[i]);
    }
}

engine::WheelCollider* Car::wheelAt(size_t index) const {
    return index < wheelColliders.size() ? wheelColliders[index].get() : nullptr;
}

bool Car::anyWheelGrounded() const {
    for (const auto& wheel : wheelColliders) {
        if (wheel && wheel->isGrounded()) return true;
    }
    return false;
}

// Not the opposite of anyWheelGrounded: with two wheels down and two up both are true, and with no
// wheels both are false.
bool Car::anyWheelInTheAir() const {
    for (const auto& wheel : wheelColliders) {
        if (wheel && !wheel->isGrounded()) return true;
    }
    return false;
}

void Car::onTriggerEnter(engine::Collider& other) {
    engine::SceneObject& touched = other.object();
    const std::string& name = touched.name();
    const float now = world().time().levelTime();
    // A checkpoint counted at 10 s blocks others until after 11 s; one touched in that gap keeps
    // its collider on and can still count later.
    if (contains(name, "CheckPoint") && now - lastTimeIncrease > kCheckPointSpacing) {
        ++checkPointCount;
        other.setEnabled(false);
        lastTimeIncrease = now;
    }
    // A wreck rolling over the finish is not Alive, so it cannot win.
    if (contains(name, "Finish") && currentState == PlayerStates::Alive)
        currentState = PlayerStates::Succeeded;
    if (contains(name, "Nitrous")) {
        ZorEvents::PlayLoopSound.raise(kNitrousPickupSound);
        pickupLoopPlaying = true;
        touched.setActive(false);
        hasNitrous = true;
    }
    if (contains(name, "Magnet")) {
        ZorEvents::PlaySingleShotClip.raise(kMagnetPickupSound);
        touched.setActive(false);
    }
    if (contains(name, "Coin")) {
        ZorEvents::PlaySingleShotClip.raise("CoinPickup");
        ++TempCoinCounter;
        touched.setActive(false);
        ZorEvents::AddCoins.raise(int32_t{1});
    }
}

void Car::onPhysicsStep() {
    steer = inputAxis(world(), "Horizontal");
    VerticalAxis = inputAxis(world(), "Vertical");
    if (hasNitrous) {
        if (inputKeyDown(world(), engine::Key::Space)) isNitrousOn = true;
        if (inputKeyUp(world(), engine::Key::Space)) isNitrousOn = false;
    }

    switch (currentState) {
        case PlayerStates::Succeeded:
            // Stored before the event, so whatever reads the total in response finds this run's
            // count.
            storeRunCoins();
            ZorEvents::OnGameEnd.raise();
            currentState = PlayerStates::None;
            break;
        case PlayerStates::Dead:
            die();
            break;
        case PlayerStates::Alive:
            if (engine::Rigidbody* body = rigidBody.get()) driveStep(*body);
            break;
        default:
            break;
    }
}

// The scorecard rates a finished run by the coins stored here, whichever car drove it.
void Car::storeRunCoins() {
    if (engine::SettingsStore* store = world().services().store) {
        store->setInt(SavedKeys::TotalCoint, TempCoinCounter);
    } else {
        spdlog::warn("no settings store: the run's {} coins are not stored", TempCoinCounter);
    }
}

void Car::die() {
    ZorEvents::StopLoopSound.raise("CarIdle");
    ZorEvents::PlayLoopSound.raise("FireLoop");
    hasNitrous = false;
    // endNitrousBurn returns early for a pickup that was never burnt, so the flag is forced first
    // to silence that one too.
    burntSincePickup = true;
    endNitrousBurn();
    ZorEvents::OnGameEnd.raise();
    currentState = PlayerStates::None;
    // The wheels lose their forward grip.
    const engine::FrictionCurve noGrip{0.0f, 0.0f, 0.0f, 0.0f, 0.5f};
    for (const auto& wheel : wheelColliders) {
        if (wheel) wheel->setForwardFriction(noGrip);
    }
}

void Car::playEngineLoops() {
    if (VerticalAxis == 0.0f) {
        ZorEvents::PlayLoopSound.raise("CarIdle");
        ZorEvents::StopLoopSound.raise("CarRun");
        // A stop reaches only the loop it names: the metal deck's run goes too.
        ZorEvents::StopLoopSound.raise("CarRunOnMetal");
        return;
    }
    ZorEvents::StopLoopSound.raise("CarIdle");
    if (ZorEvents::CarOnMetal) {
        ZorEvents::PlayLoopSound.raise("CarRunOnMetal");
        ZorEvents::StopLoopSound.raise("CarRun");
    } else {
        ZorEvents::PlayLoopSound.raise("CarRun");
        ZorEvents::StopLoopSound.raise("CarRunOnMetal");
    }
}

// The pickup's hiss plays from the pickup until its nitrous has been burnt: when a
// boost ends (let go, or the tank empty) or the car is wrecked, it falls silent.
void Car::endNitrousBurn() {
    // The drive step calls this on every step without a boost. An unused pickup keeps its loop
    // because burntSincePickup is still false, and clearing both flags below means the stop is
    // raised once.
    if (!pickupLoopPlaying || !burntSincePickup) return;
    ZorEvents::StopLoopSound.raise(kNitrousPickupSound);
    pickupLoopPlaying = false;
    burntSincePickup = false;
}

void Car::setFlame(bool burning) {
    engine::SceneObject* flame = fire.get();
    if (flame == nullptr) return;
    engine::ParticleSystem* particles = flame->component<engine::ParticleSystem>();
    if (particles == nullptr) return;
    if (burning) {
        particles->Play();
    } else {
        particles->Stop();
    }
}

void Car::driveStep(engine::Rigidbody& body) {
    const float step = world().time().deltaTime();
    ZorEvents::UpdateNitrous.raise(NitrousAmount / kFullTank);
    // Runs before a boost forces the axis to 1, so the loops follow the player's own throttle.
    playEngineLoops();

    if (isNitrousOn && NitrousAmount > 0.0f) {
        // Overrides even a reverse input, so the torque and braking tests below see full throttle.
        VerticalAxis = 1.0f;
        boostervalue = 2;
        // At the defaults a 0.02 s step takes 2 units, so a full tank lasts about 10 s.
        NitrousAmount -= step * NitrousDecrement;
        // Copied, not set to true: a boost with no loop playing must not mark a later pickup as
        // burnt.
        burntSincePickup = pickupLoopPlaying;
        setFlame(true);
        // NitrousSpeed is not scaled by the step: 0.05 m at 50 steps a second shifts the car 2.5 m
        // each second.
        body.movePosition(transform().worldPosition() + transform().forward() * NitrousSpeed);
    } else {
        setFlame(false);
        boostervalue = 1;
        endNitrousBurn();
    }

    for (const auto& wheel : wheelColliders) {
        if (wheel) wheel->setMotorTorque(maxTorque * VerticalAxis);
    }
    if (const engine::WheelCollider* last = wheelAt(3))
        ZorEvents::IdleCar = last->rpm() <= kIdleRpm;

    const engine::WheelCollider* front = wheelAt(0);
    // An axis of -0.4 only reverses the torque; at -0.6, with the car moving and the front wheel
    // down, the drag becomes brakeForce as well.
    const bool braking = VerticalAxis < -0.5f && glm::length(body.velocity()) > 0.0f &&
                         front != nullptr && front->isGrounded();
    body.setDrag(braking ? brakeForce : startingDragValue);
    for (size_t i = 0; i < wheelColliders.size() && i < tireMeshes.size(); ++i) {
        const engine::WheelCollider* wheel = wheelColliders[i].get();
        engine::SceneObject* mesh = tireMeshes[i].get();
        if (wheel == nullptr || mesh == nullptr) continue;
        engine::Vec3 position;
        engine::Quat rotation;
        wheel->getWorldPose(position, rotation);
        mesh->transform().setWorldPositionAndRotation(position, rotation);
    }
    // Has to follow the braking drag above, which it cancels while a fitted wheel is off the
    // ground.
    if (anyWheelInTheAir()) body.setDrag(startingDragValue);

    const bool hardBrake = (VerticalAxis > 0.0f && inputKeyDown(world(), engine::Key::S)) ||
                           (VerticalAxis < 0.0f && inputKeyDown(world(), engine::Key::W));
    if (hardBrake) {
        for (const auto& wheel : wheelColliders) {
            if (wheel) wheel->setBrakeTorque(kHardBrakeTorque);
        }
    }
}
