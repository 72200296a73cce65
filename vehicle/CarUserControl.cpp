/*
 * Reads the two input axes every physics step and, by the life state, drives the car, stops a dead
 * one or closes a finished run, then puts it back on z = 0. The state setters and the trigger
 * handler only change currentState; the next physics step acts on it and moves Dead and Succeeded
 * on to None, so each ending is handled once. onCreate fetches the body and drive model that the
 * steps use, while onEnable finds the follow camera, subscribes to events and picks the starting
 * state. Coins gather in TempCoinCounter until finishRun stores them.
 */
#include "vehicle/CarUserControl.h"

#include <spdlog/spdlog.h>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/CountDown.h"
#include "core/SavedKeys.h"
#include "core/SceneQueries.h"
#include "core/ZorEvents.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/Draw2D.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/SettingsStore.h"
#include "vehicle/PlayPlane.h"
#include "vehicle/VehicleInput.h"

namespace {
constexpr std::string_view kMainCameraTag = "MainCamera";
// The wheels the controller watches: the front one holds the car on the ground, the
// rear one and the front pair's other wheel stop a tilt from pitching into the road.
constexpr int kFrontWheel = CarController::kFrontLeftWheel;
constexpr int kNoseDownWheel = CarController::kFrontRightWheel;
constexpr int kTailDownWheel = CarController::kRearLeftWheel;
}  // namespace

void CarUserControl::onCreate() {
    blurScript = findInScene<engine::BlurEffect>(world());
    CarRigidbody = object().component<engine::Rigidbody>();
    m_Car = object().component<CarController>();
    // Every coin of the level could be picked up within one sparkle's life.
    if (CoinEffect) engine::stockCopies(world(), CoinEffect, levelCoins());
}

// Counts trigger colliders rather than objects, so a coin with two triggers counts twice and the
// stock only comes out larger.
int CarUserControl::levelCoins() const {
    int coins = 0;
    for (const engine::Collider* collider : world().findComponents<engine::Collider>(true)) {
        if (collider->isTrigger() && isCoin(collider->object())) ++coins;
    }
    return coins;
}

// Matches the exact letters "Coin" anywhere in the name. The stock count and the pickup both use
// this test, so they agree on what a coin is.
bool CarUserControl::isCoin(const engine::SceneObject& touched) {
    return touched.name().find("Coin") != std::string::npos;
}

void CarUserControl::validate(std::vector<std::string>& problems) const {
    if (object().component<engine::Rigidbody>() == nullptr)
        problems.push_back("the car has no Rigidbody");
    if (object().component<CarController>() == nullptr) {
        problems.push_back("the car has no CarController to drive it");
    }
}

void CarUserControl::onEnable() {
    // Cleared first, so enabling the car again without a tagged camera does not leave the earlier
    // one in use.
    camScript = nullptr;
    if (engine::SceneObject* camera = world().findWithTag(kMainCameraTag)) {
        camScript = dynamic_cast<engine::Behaviour*>(camera->component<FollowCameraRole>());
    }
    ZorEvents::ZorActionCall.subscribe<&CarUserControl::OnZorAction>(*this);
    // Needs the lookup above, as followCamera reads camScript.
    if (FollowCameraRole* camera = followCamera()) camera->followCar(&object());
    ZorEvents::OnGameStart.subscribe<&CarUserControl::OnGameStart>(*this);
    currentState = waitsForGo() ? PlayerStates::Idle : PlayerStates::Alive;
}

bool CarUserControl::waitsForGo() const {
    // Handed its controls when the camera takes over, the car still stands through
    // the count-down: "go" is the moment it may move.
    const CountDown* countDown = findInScene<CountDown>(world());
    // A level without a count-down has nothing to wait for, so the car starts Alive at once.
    return countDown != nullptr && !countDown->hasSaidGo();
}

// Undoes both subscriptions of onEnable, so a disabled car no longer answers these events and
// enabling it again does not subscribe it twice.
void CarUserControl::onDisable() {
    ZorEvents::ZorActionCall.unsubscribe<&CarUserControl::OnZorAction>(*this);
    ZorEvents::OnGameStart.unsubscribe<&CarUserControl::OnGameStart>(*this);
}

void CarUserControl::OnGameStart(const Sender&) { currentState = PlayerStates::Alive; }

void CarUserControl::OnZorAction(const Sender& sender) {
    if (sender.textContains("crashCar")) ZorEvents::PlayLoopSound.raise("FireLoop");
}

FollowCameraRole* CarUserControl::followCamera() const {
    // camScript holds a plain Behaviour, so the role is recovered by a cast at each use; callers
    // must expect null.
    return dynamic_cast<FollowCameraRole*>(camScript.get());
}

void CarUserControl::blurEnable() {
    if (engine::Behaviour* blur = blurScript.get()) blur->setEnabled(ZorEvents::EffectsEnabled);
}

// Expects an index of zero or more. No drive model, an index past the list and an empty slot all
// read as off the ground.
bool CarUserControl::wheelGrounded(int index) const {
    const CarController* car = m_Car.get();
    if (car == nullptr || index >= static_cast<int>(car->m_WheelColliders.size())) return false;
    const engine::WheelCollider* wheel = car->m_WheelColliders[index].get();
    return wheel != nullptr && wheel->isGrounded();
}

bool CarUserControl::anyWheelGrounded() const {
    const CarController* car = m_Car.get();
    if (car == nullptr) return true;
    for (int i = 0; i < CarController::kWheelCount; ++i) {
        if (wheelGrounded(i)) return true;
    }
    return false;
}

// A car without a drive model or with an empty wheel slot fails this test, so onCollisionStay
// gives it no push.
bool CarUserControl::allWheelsGrounded() const {
    for (int i = 0; i < CarController::kWheelCount; ++i) {
        if (!wheelGrounded(i)) return false;
    }
    return true;
}

void CarUserControl::onPhysicsStep() {
    Horizontal = inputAxis(world(), "Horizontal");
    Vertical = inputAxis(world(), "Vertical");

    switch (currentState) {
        case PlayerStates::Alive:
            if (engine::Rigidbody* body = CarRigidbody.get())
                driveStep(*body, world().time().deltaTime());
            break;
        case PlayerStates::Dead:
            stopDeadCar();
            break;
        case PlayerStates::Succeeded:
            finishRun();
            break;
        default:
            break;
    }
    // Runs last and in every state, so sideways drift is removed from a dead or waiting car as
    // well.
    keepInPlayPlane();
}

// The order matters: the pitch input is filtered before it turns the car and goes to Move, and the
// drag rules at the end may replace the braking drag set midway. Full input pitches 100 degrees
// per second, which is 2 degrees in a step of 0.02 s.
void CarUserControl::driveStep(engine::Rigidbody& body, float step) {
    // No pitching into the ground: the wheel that would dig in holds the car.
    if ((Horizontal < 0.0f && wheelGrounded(kTailDownWheel)) ||
        (Horizontal > 0.0f && wheelGrounded(kNoseDownWheel)))
        Horizontal = 0.0f;

    // The car faces +X, so its own X axis is the pitch axis.
    deltaRotation = glm::angleAxis(glm::radians(Horizontal * kPitchRate * step),
                                   engine::Vec3{1.0f, 0.0f, 0.0f});
    // From the object's rotation, not the body's: after a teleport (the checkpoint
    // reset) the object is ahead of the body until the next step. The car keeps
    // facing along the track: a knock on a ramp's edge that turned it across the
    // play plane would leave it driving into the plane's edge, stuck for good.
    body.moveRotation(facingAlongTheTrack(transform().worldRotation() * deltaRotation));
    const engine::Vec3 up = transform().up();
    const engine::Vec3 spin = body.angularVelocity();
    // Removes only the spin about the car's up axis, so it does not yaw off the track; pitch and
    // roll spin stay. With up at (0, 1, 0), a spin of (0, 2, 1) becomes (0, 0, 1).
    body.setAngularVelocity(spin - up * glm::dot(spin, up));

    const float vx = body.velocity().x;
    // Throttle and roll must have opposite signs: full throttle at -3 m/s brakes, while at -0.5
    // m/s the roll is too slow to count.
    const bool againstTheRoll = (Vertical > kThrottleDeadZone && vx < -kCounterBrakeSpeed) ||
                                (Vertical < -kThrottleDeadZone && vx > kCounterBrakeSpeed);
    if (againstTheRoll && wheelGrounded(kFrontWheel)) body.setDrag(kCounterBrakeDrag);

    if (CarController* car = m_Car.get()) car->Move(Horizontal, Vertical, 0.0f, 0.0f);

    const bool bothEndsDown = wheelGrounded(kFrontWheel) && wheelGrounded(kTailDownWheel);
    // A car with either end off the ground gets angular drag, which damps its tumbling; with both
    // ends down the wheels hold it.
    body.setAngularDrag(bothEndsDown ? 0.0f : kAirborneAngularDrag);

    // Read again after Move, so the choice below goes by the velocity the body has at that point.
    const float speedX = body.velocity().x;
    const bool throttleWithTheRoll = (Vertical > kThrottleDeadZone && speedX > 0.0f) ||
                                     (Vertical < -kThrottleDeadZone && speedX < 0.0f);
    // Clears the braking drag once the car rolls the way the throttle points or has nearly
    // stopped. Coasting with the front wheel down meets neither branch and keeps the drag it had.
    if (throttleWithTheRoll || std::fabs(speedX) < kStandstillSpeed) {
        body.setDrag(0.0f);
    } else if (!wheelGrounded(kFrontWheel)) {
        // Moves the drag a share of the way each step: at 0.02 s the share is 0.2, taking 3.0 to
        // 2.402. The cap at 1 keeps a step longer than 0.1 s from overshooting.
        const float t = std::min(step * kCoastingDragRate, 1.0f);
        body.setDrag(body.drag() + (kCoastingDrag - body.drag()) * t);
    }
}

void CarUserControl::stopDeadCar() {
    // Only a car whose first wheel is down is halted; one that dies in flight keeps its velocity
    // and falls on.
    if (wheelGrounded(0)) {
        if (engine::Rigidbody* body = CarRigidbody.get()) body->setVelocity({0.0f, 0.0f, 0.0f});
    }
    currentState = PlayerStates::None;
    if (CarController* car = m_Car.get()) {
        car->m_FullTorqueOverAllWheels = 0.0f;
        car->setEnabled(false);
    }
    spdlog::info("game over");
}

// A missing store costs the coins but not the ending: OnGameEnd is raised either way. The state is
// changed before the event, so a listener already sees None.
void CarUserControl::finishRun() {
    if (engine::SettingsStore* store = world().services().store) {
        store->setInt(SavedKeys::TotalCoint, TempCoinCounter);
    } else {
        spdlog::warn("no settings store: the run's {} coins are not stored", TempCoinCounter);
    }
    currentState = PlayerStates::None;
    ZorEvents::OnGameEnd.raise();
}

void CarUserControl::keepInPlayPlane() {
    const engine::Vec3 position = transform().worldPosition();
    // Writes the position only when z has drifted, which spares the transform a needless change in
    // each step.
    if (position.z != 0.0f) transform().setWorldPosition({position.x, position.y, 0.0f});
}

void CarUserControl::onInterface() {
    engine::Renderer* renderer = world().services().renderer;
    if (skin.empty() || renderer == nullptr || !CarRigidbody || !m_Car) return;
    engine::TextStyle style;
    style.size = 28.0f;
    style.align = engine::TextAlign::Left;
    style.verticalAlign = engine::TextVerticalAlign::Top;
    const engine::Vec3 velocity = CarRigidbody->velocity();
    char line[96];
    // snprintf cuts a line too long for the buffer instead of writing past its end.
    std::snprintf(line, sizeof line, "(%.1f, %.1f, %.1f)", velocity.x, velocity.y, velocity.z);
    renderer->draw2D().text(line, {0.0f, 50.0f, 500.0f, 80.0f}, style);
    std::snprintf(line, sizeof line, "%.1f", m_Car->CurrentSpeed());
    renderer->draw2D().text(line, {0.0f, 150.0f, 500.0f, 80.0f}, style);
}

void CarUserControl::onAfterFrame() {
    if (FollowCameraRole* camera = followCamera()) camera->ManualUpdate();
}

void CarUserControl::onCollisionStay(const engine::Collision&) {
    if (currentState != PlayerStates::Alive || !allWheelsGrounded() || Vertical == 0.0f) return;
    if (engine::Rigidbody* body = CarRigidbody.get()) {
        // Acceleration mode leaves the body's mass out: half throttle pushes at 20 metres per
        // second squared. A negative Vertical pushes backwards.
        body->addForce(transform().forward() * kGroundPush * Vertical,
                       engine::ForceMode::Acceleration);
    }
}

// The three name tests are independent, so a name that holds several of the words sets off several
// reactions.
void CarUserControl::onTriggerEnter(engine::Collider& other) {
    engine::SceneObject& touched = other.object();
    const std::string& name = touched.name();
    const float now = world().time().levelTime();

    if (isCoin(touched)) {
        ZorEvents::PlaySingleShotClip.raise("CoinPickup");
        if (CoinEffect) {
            if (engine::SceneObject* effect =
                    engine::takeCopy(world(), CoinEffect, touched.transform().worldPosition(),
                                     engine::Quat{1.0f, 0.0f, 0.0f, 0.0f})) {
                engine::giveBack(world(), effect, kCoinEffectLifetime);
            }
        }
        ++TempCoinCounter;
        // Switching the coin off takes it out of play, so it is not collected again.
        touched.setActive(false);
        ZorEvents::AddCoins.raise(int32_t{1});
    }
    // A checkpoint touched within a second of the last counted one stays enabled and can count
    // later. As the time starts at 0, none counts in the first second of the level.
    if (name.find("CheckPoint") != std::string::npos &&
        now - lastTimeIncrease > kCheckPointSpacing) {
        other.setEnabled(false);
        lastTimeIncrease = now;
    }
    // Only a living car can finish, so reaching the line after a crash does not turn the ending
    // into a success.
    if (name.find("Finish") != std::string::npos && currentState == PlayerStates::Alive) {
        currentState = PlayerStates::Succeeded;
    }
}
