#include "vehicle/CarHitSound.h"

#include "core/ZorEvents.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

void CarHitSound::start() {
    carRigidBody = gameObject().getComponent<engine::Rigidbody>();
    TimeOnGround = world().time().timeSinceLevelLoad();
}

void CarHitSound::onCollisionEnter(const engine::Collision&) {
    const float now = world().time().timeSinceLevelLoad();
    const float airborne = now - TimeOnGround;
    if (airborne <= kQuietBelow) return;
    const char* sound = airborne > 2.0f ? "carHitFinal" : airborne > 1.0f ? "carHitMedium" : "carHit";
    ZorEvents::PlaySingleShotClip.raise(sound);
    TimeOnGround = now;
    if (engine::Rigidbody* body = carRigidBody.get()) {
        body->addForce({0.0f, -kLandingPush, 0.0f}, engine::ForceMode::Acceleration);
    }
}
