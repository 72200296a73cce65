#include "vehicle/CarCheckPoint.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cctype>

#include "core/ZorEvents.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/Draw2D.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "level/BarrelController.h"
#include "vehicle/CarController.h"
#include "vehicle/CarCrashScript.h"
#include "vehicle/CollisionHandler.h"
#include "vehicle/PlayerCar.h"

namespace {

std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

void CarCheckPoint::onEnable() {
    carusercontrolScript = object().component<PlayerCar>();
    carControllerScript = object().component<CarController>();
    rigidBody = object().component<engine::Rigidbody>();
    currentCheckPoint = world().find("SpawnPoint");
    if (rigidBody) startDrag = rigidBody->drag();
    if (spawnValuesTaken) return;
    spawnValuesTaken = true;
    if (rigidBody) spawnedMass = rigidBody->mass();
    if (carControllerScript) spawnedTorque = carControllerScript->m_FullTorqueOverAllWheels;
}

void CarCheckPoint::onTriggerEnter(engine::Collider& other) {
    engine::SceneObject& checkpoint = other.object();
    if (checkpoint.name().find("CHECKPOINT") == std::string::npos) return;
    // Without its marker the return position cannot be taken; the car keeps the
    // last one it had, and the pass still counts.
    engine::SceneObject* marker = checkpoint.transform().childCount() > 0
                                      ? &checkpoint.transform().child(0)->object()
                                      : nullptr;
    // A continue puts the car back inside the checkpoint it returns to: that counts as
    // a pass, as it always has, but is no new checkpoint to cheer.
    const bool alreadyPassed = marker != nullptr && marker == currentCheckPoint.get();
    if (marker != nullptr) {
        currentCheckPoint = marker;
    } else {
        spdlog::warn("CarCheckPoint: checkpoint '{}' has no child to return to", checkpoint.path());
    }
    ++checkPointCount;
    if (alreadyPassed) return;
    ZorEvents::PlaySingleShotClip.raise(kPassClip);
    noticeUntil = world().time().levelTime() + kNoticeDuration;
}

bool CarCheckPoint::noticeShowing() const { return world().time().levelTime() < noticeUntil; }

void CarCheckPoint::onInterface() {
    engine::Renderer* renderer = world().services().renderer;
    if (renderer == nullptr || !noticeShowing()) return;
    engine::TextStyle style;
    style.size = 56.0f;
    style.color = engine::Color{1.0f, 0.9f, 0.2f, 1.0f};
    style.align = engine::TextAlign::Center;
    const float width = static_cast<float>(renderer->screenWidth());
    const float height = static_cast<float>(renderer->screenHeight());
    renderer->draw2D().text(kNoticeText, {0.0f, height * 0.25f, width, 80.0f}, style);
}

void CarCheckPoint::ResetCarToCheckPoint() {
    if (checkPointCount == 0 || !currentCheckPoint) {
        reloadLevel();
        return;
    }
    cancelCrashSteps();
    placeAtCheckPoint();
    world().setTimeScale(1.0f);
    CollisionHandler::destroyExplosion();
    ZorEvents::OnCheckPointReset.raise();
    bringBarrelsBack();
    ZorEvents::StopLoopSound.raise("FireLoop");
    restartMusic();
}

void CarCheckPoint::putBackAfterLongFlight() {
    PlayerCar* control = carusercontrolScript.get();
    if (control == nullptr || !control->controls().enabled() ||
        control->lifeState() != PlayerStates::Alive)
        return;
    if (!currentCheckPoint) return;
    placeAtCheckPoint();
}

void CarCheckPoint::placeAtCheckPoint() {
    if (engine::Rigidbody* body = rigidBody.get()) {
        body->setVelocity(engine::Vec3{0.0f});
        body->setAngularVelocity(engine::Vec3{0.0f});
        body->setDrag(0.0f);
        // The car's own mass and torque, not one figure for every car: a shared
        // figure took most of the heavy cars' pull away after each continue.
        body->setMass(spawnedMass);
    }
    transform().setWorldPositionAndRotation(currentCheckPoint->transform().worldPosition(),
                                            engine::quatFromEuler({0.0f, kResetYaw, 0.0f}));
    if (CarController* drive = carControllerScript.get()) {
        drive->m_FullTorqueOverAllWheels = spawnedTorque;
        drive->setEnabled(true);
    }
    if (PlayerCar* control = carusercontrolScript.get()) {
        control->controls().setEnabled(true);
        control->setLifeState(PlayerStates::Alive);
    }
}

void CarCheckPoint::cancelCrashSteps() {
    // The crash just ended scheduled its own follow-ups (the report, the wreck's
    // slow drift); left pending they would stall the car a few seconds into the new
    // run.
    if (auto* handler = object().component<CollisionHandler>()) handler->cancelCalls();
    if (auto* roofCheck = object().component<CarCrashScript>()) roofCheck->cancelCalls();
}

void CarCheckPoint::reloadLevel() {
    // One continue, one reload: a second press while the scene loads would load
    // it again.
    if (reloadStarted) return;
    engine::SceneManager* scenes = world().services().scenes;
    if (scenes == nullptr) {
        spdlog::warn("CarCheckPoint: no scene manager; the level cannot restart");
        return;
    }
    reloadStarted = true;
    scenes->loadAsync(world().activeSceneName());
}

void CarCheckPoint::bringBarrelsBack() {
    // Broken barrels may have switched their own object off; they come back too.
    const std::vector<engine::SceneObject*> objects = world().objects();
    for (engine::SceneObject* object : objects) {
        if (object->destroyed()) continue;
        if (auto* barrel = object->component<BarrelController>()) barrel->OnCheckPointReset();
    }
}

void CarCheckPoint::restartMusic() {
    const bool desert = lowerCase(world().activeSceneName()).find("desert") != std::string::npos;
    ZorEvents::PlayLoopSound.raise(desert ? "BG_MUSIC" : "PortAreaMusic");
}
