#include "vehicle/CarCheckPoint.h"

#include <algorithm>
#include <cctype>
#include <spdlog/spdlog.h>
#include <string>

#include "core/ZorEvents.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneManager.h"
#include "vehicle/CarController.h"
#include "vehicle/CarUserControl.h"
#include "vehicle/CollisionHandler.h"
#include "vehicle/FieldAccess.h"

namespace {

std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

void CarCheckPoint::onEnable() {
    carusercontrolScript = gameObject().getComponent<CarUserControl>();
    carControllerScript = gameObject().getComponent<CarController>();
    rigidBody = gameObject().getComponent<engine::Rigidbody>();
    currentCheckPoint = world().find("SpawnPoint");
    if (const engine::Rigidbody* body = rigidBody.get()) startDrag = body->drag();
}

void CarCheckPoint::onTriggerEnter(engine::Collider& other) {
    engine::GameObject& checkPoint = other.gameObject();
    if (checkPoint.name().find("CHECKPOINT") == std::string::npos) return;
    // The first child marks where the car comes back; a checkpoint without one keeps
    // the last good return position rather than losing it.
    if (engine::Transform* returnPoint = checkPoint.transform().child(0)) {
        currentCheckPoint = &returnPoint->gameObject();
    } else {
        spdlog::error("checkpoint '{}' has no child to mark its return position", checkPoint.path());
    }
    ++checkPointCount;
}

void CarCheckPoint::ResetCarToCheckPoint() {
    if (checkPointCount == 0 || !currentCheckPoint) {
        if (engine::SceneManager* scenes = world().services().scenes) scenes->loadAsync(world().activeSceneName());
        return;
    }
    if (engine::Rigidbody* body = rigidBody.get()) {
        body->setVelocity({0.0f, 0.0f, 0.0f});
        body->setAngularVelocity({0.0f, 0.0f, 0.0f});
        body->setDrag(0.0f);
        body->setMass(kResetMass);
    }
    world().setTimeScale(1.0f);
    transform().setWorldPositionAndRotation(currentCheckPoint->transform().worldPosition(),
                                            engine::quatFromEuler({0.0f, 90.0f, 0.0f}));

    if (engine::GameObject* blast = CollisionHandler::explosion()) world().destroy(blast);
    CollisionHandler::clearExplosion();

    if (CarController* car = carControllerScript.get()) {
        car->m_FullTorqueOverAllWheels = kResetTorque;
        car->setEnabled(true);
    }
    if (CarUserControl* control = carusercontrolScript.get()) {
        control->setEnabled(true);
        control->currentState = PlayerStates::Alive;
    }
    ZorEvents::OnCheckPointReset.raise();
    resetBarrels();
    ZorEvents::StopLoopSound.raise("FireLoop");
    const bool desert = lowerCase(world().activeSceneName()).find("desert") != std::string::npos;
    ZorEvents::PlayLoopSound.raise(desert ? "BG_MUSIC" : "PortAreaMusic");
}

void CarCheckPoint::resetBarrels() {
    const engine::TypeInfo* barrelType = world().registry().find("BarrelController");
    if (barrelType == nullptr) return;
    // A barrel's reset may switch objects on or off; walk a copy of the list.
    const std::vector<engine::GameObject*> objects = world().objects();
    for (engine::GameObject* object : objects) {
        if (object->destroyed()) continue;
        for (size_t i = 0; i < object->components().size(); ++i) {
            engine::Component& part = *object->components()[i];
            if (part.type() != nullptr && part.type()->isA(*barrelType)) callMethodByName(part, "OnCheckPointReset");
        }
    }
}
