#include "vehicle/CarCheckPoint.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cctype>

#include "core/ZorEvents.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneManager.h"
#include "vehicle/CarController.h"
#include "vehicle/CarUserControl.h"
#include "vehicle/CollisionHandler.h"
#include "vehicle/FieldAccess.h"

namespace {

std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

void CarCheckPoint::onEnable() {
    carusercontrolScript = object().component<CarUserControl>();
    carControllerScript = object().component<CarController>();
    rigidBody = object().component<engine::Rigidbody>();
    currentCheckPoint = world().find("SpawnPoint");
    if (rigidBody) startDrag = rigidBody->drag();
}

void CarCheckPoint::onTriggerEnter(engine::Collider& other) {
    engine::SceneObject& checkpoint = other.object();
    if (checkpoint.name().find("CHECKPOINT") == std::string::npos) return;
    // Without its marker the return position cannot be taken; the car keeps the
    // last one it had, and the pass still counts.
    if (checkpoint.transform().childCount() > 0) {
        currentCheckPoint = &checkpoint.transform().child(0)->object();
    } else {
        spdlog::warn("CarCheckPoint: checkpoint '{}' has no child to return to", checkpoint.path());
    }
    ++checkPointCount;
}

void CarCheckPoint::ResetCarToCheckPoint() {
    if (checkPointCount == 0 || !currentCheckPoint) {
        reloadLevel();
        return;
    }
    if (engine::Rigidbody* body = rigidBody.get()) {
        body->setVelocity(engine::Vec3{0.0f});
        body->setAngularVelocity(engine::Vec3{0.0f});
        body->setDrag(0.0f);
        body->setMass(kResetMass);
    }
    world().setTimeScale(1.0f);
    transform().setWorldPositionAndRotation(currentCheckPoint->transform().worldPosition(),
                                            engine::quatFromEuler({0.0f, kResetYaw, 0.0f}));
    CollisionHandler::destroyExplosion();
    if (CarController* drive = carControllerScript.get()) {
        drive->m_FullTorqueOverAllWheels = kResetTorque;
        drive->setEnabled(true);
    }
    if (CarUserControl* control = carusercontrolScript.get()) {
        control->setEnabled(true);
        control->currentState = PlayerStates::Alive;
    }
    ZorEvents::OnCheckPointReset.raise();
    bringBarrelsBack();
    ZorEvents::StopLoopSound.raise("FireLoop");
    restartMusic();
}

void CarCheckPoint::reloadLevel() {
    engine::SceneManager* scenes = world().services().scenes;
    if (scenes == nullptr) {
        spdlog::warn("CarCheckPoint: no scene manager; the level cannot restart");
        return;
    }
    scenes->loadAsync(world().activeSceneName());
}

void CarCheckPoint::bringBarrelsBack() {
    // Broken barrels may have switched their own object off; they come back too.
    const engine::TypeInfo* barrel = world().registry().find("BarrelController");
    if (barrel == nullptr) return;
    const std::vector<engine::SceneObject*> objects = world().objects();
    for (engine::SceneObject* object : objects) {
        if (object->destroyed()) continue;
        for (const auto& part : object->components()) {
            if (part->type() != nullptr && part->type()->isA(*barrel))
                callMethodByName(*part, "OnCheckPointReset");
        }
    }
}

void CarCheckPoint::restartMusic() {
    const bool desert = lowerCase(world().activeSceneName()).find("desert") != std::string::npos;
    ZorEvents::PlayLoopSound.raise(desert ? "BG_MUSIC" : "PortAreaMusic");
}
