#include "vehicle/CarHitSound.h"

#include "core/ZorEvents.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

void CarHitSound::start() {
    carRigidBody = gameObject().getComponent<engine::Rigidbody>();
    TimeOnGround = world().time().timeSinceLevelLoad();
}

void CarHitSound::onCollisionEnter(const engine::Collision& /*hit*/) {
    const float now = world().time().timeSinceLevelLoad();
    const float airTime = now - TimeOnGround;
    if (airTime <= kQuietSpell) return;
    const char* sound = airTime > kFinalAfter ? "carHitFinal" : airTime > kMediumAfter ? "carHitMedium" : "carHit";
    ZorEvents::PlaySingleShotClip.raise(sound);
    TimeOnGround = now;
    if (engine::Rigidbody* body = carRigidBody.get()) body->addForce({0.0f, -kPushDown, 0.0f}, engine::ForceMode::Acceleration);
}
