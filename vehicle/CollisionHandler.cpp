/*
 * Decides what a contact does to the car: sparks for a plain touch, and sound, forces, a stop or
 * an explosion for an object whose name marks it as a hazard. onCollisionEnter filters the
 * contact, touchHazard carries out the hazard's entry, and crash starts the explosion and its
 * delayed follow-ups through callLater. expObj holds the explosion and blocks further contacts
 * while it exists. Separately, each frame a downward ray keeps the shared CarOnMetal flag up to
 * date.
 */
#include "vehicle/CollisionHandler.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "core/LevelRoles.h"
#include "core/SceneQueries.h"
#include "core/ZorEvents.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneManager.h"
#include "level/BarrelController.h"
#include "vehicle/ExplosionGuard.h"

namespace {

const engine::Quat kNoRotation{1.0f, 0.0f, 0.0f, 0.0f};
const engine::Vec3 kDown{0.0f, -1.0f, 0.0f};

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// The car on this object, else the scene's: the drive-model car or the buggy alike.
PlayerCar* findThePlayerCar(const engine::SceneObject& car) {
    if (auto* own = car.component<PlayerCar>()) return own;
    return findPlayerCar(car.world());
}

// A scene without a HUD (a test track, a bare test scene) crashes all the same.
void hideHud(const engine::World& world) {
    if (CrashHudRole* hud = findInScene<CrashHudRole>(world)) hud->HideHud();
}

}  // namespace

// Forgets the explosion before destroying it, so expObj does not keep pointing at an object on its
// way out. With none held, nothing happens.
void CollisionHandler::destroyExplosion() {
    engine::SceneObject* explosion = expObj.get();
    expObj.reset();
    if (explosion != nullptr) explosion->world().destroy(explosion);
}

void CollisionHandler::onCreate() {
    carRigidBody = object().component<engine::Rigidbody>();
    // May find no car yet; onCollisionEnter then searches again at the next contact.
    carUserScript = findThePlayerCar(object());
    if (hitParticleTemplate) engine::stockCopies(world(), hitParticleTemplate, kSparksAtOnce);
}

void CollisionHandler::onFrame() { updateSurfaceFlag(); }

void CollisionHandler::updateSurfaceFlag() {
    // The ray starts inside the car's own body, which ray casts do not hit.
    const auto hit = engine::Physics::raycast(world(), transform().worldPosition(), kDown);
    if (!hit || hit->collider == nullptr) return;
    const engine::SceneObject& surface = hit->collider->object();
    // The name is tested before the tag, so a metal-tagged object with "ground" in its name counts
    // as ground. Other surfaces, or no hit at all, leave the flag as it was, which carries it
    // through a jump.
    if (contains(surface.name(), "ground")) {
        ZorEvents::CarOnMetal = false;
    } else if (contains(surface.tag(), "metal")) {
        ZorEvents::CarOnMetal = true;
    }
}

void CollisionHandler::onCollisionEnter(const engine::Collision& hit) {
    // A car that has blown up, or whose controls are switched off, ignores contacts altogether,
    // sparks included. Where no player car is found the contact still counts.
    if (explosionExists()) return;
    if (!carUserScript) carUserScript = findThePlayerCar(object());
    if (PlayerCar* controller = carUserScript.get();
        controller != nullptr && !controller->controls().enabled())
        return;
    throwSparks(hit);
    if (hit.object == nullptr) return;
    if (const HazardKind* kind = hazardKindNamed(hit.object->name()))
        touchHazard(*kind, *hit.object);
}

// The missing-controller check comes first, so an ignored hazard makes no sound and leaves the car
// untouched. The crash comes last, after the hazard has reacted and its touch has been applied.
void CollisionHandler::touchHazard(const HazardKind& kind, engine::SceneObject& hazard) {
    BarrelController* reaction = nullptr;
    if (kind.reaction == HazardReaction::BarrelController) {
        reaction = hazard.component<BarrelController>();
        if (reaction == nullptr) {
            // A level-data fault: the hazard cannot react, so the car carries on as if
            // it had touched plain scenery.
            spdlog::warn(
                "CollisionHandler: '{}' is named as a hazard but has no BarrelController; "
                "contact ignored",
                hazard.path());
            return;
        }
    }
    if (!kind.sound.empty()) ZorEvents::PlaySingleShotClip.raise(kind.sound);
    if (reaction != nullptr) reaction->ProcessAction();
    applyTouch(kind.touch);
    if (kind.crash) crash();
}

void CollisionHandler::applyTouch(HazardTouch touch) {
    switch (touch) {
        case HazardTouch::Nothing:
            break;
        case HazardTouch::PressesTheCarDown:
            if (engine::Rigidbody* body = carRigidBody.get()) {
                body->addForce({0.0f, -kBoxPushDown, 0.0f}, engine::ForceMode::Acceleration);
                body->setAngularDrag(kBoxAngularDrag);
            }
            // The raised angular drag lasts one second. callLater takes the method's name as text,
            // so the string must change along with the method.
            callLater("ResetAngularDrag", 1.0f);
            break;
        // Switching the controls off also makes onCollisionEnter turn away the contacts that
        // follow.
        case HazardTouch::StopsTheCar:
            if (PlayerCar* controller = carUserScript.get())
                controller->controls().setEnabled(false);
            break;
        case HazardTouch::BurnsOutTheWreck:
            callLater("DeathBarrelFollowUp", kCrashReportDelay);
            break;
    }
}

void CollisionHandler::throwSparks(const engine::Collision& hit) {
    const float now = world().time().levelTime();
    if (now - lastHitParticleTime > kSparkSpacing && hitParticleTemplate) {
        for (const engine::ContactPoint& contact : hit.contacts()) {
            engine::SceneObject* sparks =
                engine::takeCopy(world(), hitParticleTemplate, contact.point, kNoRotation);
            if (sparks != nullptr) engine::giveBack(world(), sparks, kSparkLifetime);
        }
    }
    // Noted even when no sparks flew, so contacts in quick succession keep pushing the time
    // forward. New sparks need a quiet gap longer than kSparkSpacing.
    lastHitParticleTime = now;
}

// The explosion shows at once, while the "crashCar" call waits for kCrashReportDelay.
void CollisionHandler::crash() {
    CreateExplosion();
    callLater("Carcrash", kCrashReportDelay);
}

void CollisionHandler::CreateExplosion() {
    // Keeps it to one explosion at a time, however often it is asked for.
    if (explosionExists()) return;
    if (engine::Rigidbody* body = carRigidBody.get()) {
        // Without angular drag the torque below can set the car tumbling freely.
        body->setAngularDrag(0.0f);
        body->addRelativeTorque({kTumbleAcceleration, 0.0f, 0.0f}, engine::ForceMode::Acceleration);
    }
    engine::SceneObject* explosion = nullptr;
    if (explosionTemplate) {
        explosion =
            engine::spawn(world(), explosionTemplate, transform().worldPosition(), kNoRotation);
    }
    if (explosion == nullptr) {
        // Without its effect the crash still needs its guard, or every later
        // contact would blow the car up again.
        spdlog::warn("CollisionHandler: no explosion template on '{}'", object().path());
        explosion = world().createObject("Explosion");
        explosion->transform().setWorldPosition(transform().worldPosition());
    }
    explosion->transform().setParent(&transform(), true);
    explosion->addComponent<ExplosionGuard>();
    expObj = explosion;
    hideHud(world());
    callLater("SlowAfterExplosion", kCalmDelay);
}

// CarUserControl listens for this text and starts the fire sound, so the wording must match there.
void CollisionHandler::Carcrash() { ZorEvents::ZorActionCall.raise("crashCar"); }

void CollisionHandler::ResetAngularDrag() {
    if (engine::Rigidbody* body = carRigidBody.get()) body->setAngularDrag(0.0f);
}

void CollisionHandler::DeathBarrelFollowUp() {
    ZorEvents::ZorActionCall.raise("crashCar");
    engine::Rigidbody* body = carRigidBody.get();
    if (body == nullptr) return;
    // The share of the way to kWreckDrag covered by this call: 0.2 for a step of 0.02 s, at most
    // 1.
    const float fraction = std::min(world().time().deltaTime() * 10.0f, 1.0f);
    const float drag = body->drag();
    body->setDrag(drag + (kWreckDrag - drag) * fraction);
}

void CollisionHandler::SlowAfterExplosion() {
    engine::Rigidbody* body = carRigidBody.get();
    if (body == nullptr) return;
    const engine::Vec3 velocity = body->velocity();
    const float speed = glm::length(velocity);
    // Dividing by the speed keeps the direction and leaves 1 m/s: (3, 4, 0) becomes (0.6, 0.8, 0).
    // A car at rest is skipped, as that would divide by zero.
    if (speed > 0.0f) body->setVelocity(velocity / speed);
}

// A missing spark template is not reported, since onCreate and throwSparks do without it.
void CollisionHandler::validate(std::vector<std::string>& problems) const {
    if (object().component<engine::Rigidbody>() == nullptr) {
        problems.push_back("the car has no Rigidbody on this object");
    }
    if (!explosionTemplate) problems.push_back("explosionTemplate is not set");
}
