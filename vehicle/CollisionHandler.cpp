#include "vehicle/CollisionHandler.h"

#include <algorithm>
#include <spdlog/spdlog.h>
#include <string>

#include "core/SceneQueries.h"
#include "core/ZorEvents.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneManager.h"
#include "vehicle/CarUserControl.h"
#include "vehicle/FieldAccess.h"

namespace {

constexpr engine::Quat kNoRotation{1.0f, 0.0f, 0.0f, 0.0f};

bool contains(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

// Starts the hazard's own reaction; a hazard without its controller is a level fault.
void processHazard(engine::GameObject& hazard) {
    engine::Behaviour* controller = behaviourByTypeName(hazard, "BarrelController");
    if (controller == nullptr || !callMethodByName(*controller, "ProcessAction")) {
        spdlog::error("hazard '{}' has no BarrelController to react", hazard.path());
    }
}

}  // namespace

void CollisionHandler::awake() {
    carRigidBody = gameObject().getComponent<engine::Rigidbody>();
    carUserScript = world().findObjectOfType<CarUserControl>();
}

void CollisionHandler::onDestroy() {
    // The explosion rides on this car and goes with it; forgetting it here also keeps
    // the shared guard from outliving the world it points into.
    expObj.reset();
}

void CollisionHandler::update() {
    const auto hit = engine::Physics::raycast(world(), transform().worldPosition(), {0.0f, -1.0f, 0.0f});
    if (!hit) return;
    const engine::GameObject& ground = hit->collider->gameObject();
    if (contains(ground.name(), "ground")) {
        ZorEvents::CarOnMetal = false;
    } else if (contains(ground.tag(), "metal")) {
        ZorEvents::CarOnMetal = true;
    }
}

void CollisionHandler::onCollisionEnter(const engine::Collision& hit) {
    const CarUserControl* controller = carUserScript.get();
    if (explosion() != nullptr || controller == nullptr || !controller->enabled()) return;

    throwSparks(hit);

    engine::GameObject& other = *hit.gameObject;
    const std::string& name = other.name();
    engine::Rigidbody* body = carRigidBody.get();
    if (name == "Barrel") {
        processHazard(other);
    } else if (name == "BreakableBox") {
        ZorEvents::PlaySingleShotClip.raise("CrateBreak");
        processHazard(other);
        if (body != nullptr) {
            body->addForce({0.0f, -kBreakableBoxPush, 0.0f}, engine::ForceMode::Acceleration);
            body->setAngularDrag(0.1f);
        }
        invoke("ResetAngularDrag", 1.0f);
    } else if (name == "DeathBarrel") {
        processHazard(other);
        ZorEvents::PlaySingleShotClip.raise("BombExplode");
        invoke("DeathBarrelFollowUp", kCrashReportDelay);
        crash();
    } else if (name == "DangerZone") {
        ZorEvents::PlaySingleShotClip.raise("BombExplode");
        if (CarUserControl* car = carUserScript.get()) car->setEnabled(false);
        crash();
    } else if (name == "Bomb") {
        ZorEvents::PlaySingleShotClip.raise("BombExplode");
        processHazard(other);
        crash();
    }
}

void CollisionHandler::throwSparks(const engine::Collision& hit) {
    const float now = world().time().timeSinceLevelLoad();
    if (now - lastHitParticleTime > kSparkSpacing && hitParticleTemplate) {
        for (const engine::ContactPoint& contact : hit.contacts()) {
            if (engine::GameObject* sparks = engine::instantiate(world(), hitParticleTemplate, contact.point, kNoRotation)) {
                world().destroy(sparks, kSparkLifetime);
            }
        }
    }
    // Every contact counts, so a stream of close contacts throws no more sparks.
    lastHitParticleTime = now;
}

void CollisionHandler::crash() {
    CreateExplosion();
    invoke("Carcrash", kCrashReportDelay);
}

void CollisionHandler::CreateExplosion() {
    if (explosion() != nullptr) return;
    if (engine::Rigidbody* body = carRigidBody.get()) {
        body->setAngularDrag(0.0f);
        body->addRelativeTorque({kTumbleAcceleration, 0.0f, 0.0f}, engine::ForceMode::Acceleration);
    }
    if (explosionTemplate) {
        if (engine::GameObject* blast = engine::instantiate(world(), explosionTemplate, transform().worldPosition(), kNoRotation)) {
            blast->transform().setParent(&transform(), true);
            expObj = blast;
        }
    } else {
        // Without an effect the crash still needs its guard object.
        engine::GameObject* blast = world().createObject("Explosion", &transform());
        expObj = blast;
    }
    if (engine::Behaviour* hud = findBehaviourByTypeName(world(), "Zor_InGameUiController")) {
        callMethodByName(*hud, "HideHud");
    }
    invoke("SlowAfterExplosion", kExplosionSlowDownDelay);
}

void CollisionHandler::Carcrash() { ZorEvents::ZorActionCall.raise("crashCar"); }

void CollisionHandler::DeathBarrelFollowUp() {
    ZorEvents::ZorActionCall.raise("crashCar");
    if (engine::Rigidbody* body = carRigidBody.get()) {
        const float t = std::min(world().time().deltaTime() * 10.0f, 1.0f);
        body->setDrag(body->drag() + (10.0f - body->drag()) * t);
    }
}

void CollisionHandler::ResetAngularDrag() {
    if (engine::Rigidbody* body = carRigidBody.get()) body->setAngularDrag(0.0f);
}

void CollisionHandler::SlowAfterExplosion() {
    engine::Rigidbody* body = carRigidBody.get();
    if (body == nullptr) return;
    const engine::Vec3 velocity = body->velocity();
    const float speed = glm::length(velocity);
    if (speed > 0.0f) body->setVelocity(velocity / speed);
}
