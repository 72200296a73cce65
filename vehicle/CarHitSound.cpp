/*
 * Times the gap since the last hit that counted, and turns a long enough gap into a sound event
 * and a downward push.
 */
#include "vehicle/CarHitSound.h"

#include "core/ZorEvents.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

void CarHitSound::onFirstFrame() {
    carRigidBody = object().component<engine::Rigidbody>();
    TimeOnGround = world().time().levelTime();
}

void CarHitSound::onCollisionEnter(const engine::Collision& /*hit*/) {
    const float now = world().time().levelTime();
    const float airTime = now - TimeOnGround;
    // A silent hit does not restart the clock: after an impact, hits 0.5 and 1.0 seconds later
    // give silence, then "carHit".
    if (airTime <= kQuietSpell) return;
    const char* sound = airTime > kFinalAfter    ? "carHitFinal"
                        : airTime > kMediumAfter ? "carHitMedium"
                                                 : "carHit";
    ZorEvents::PlaySingleShotClip.raise(sound);
    TimeOnGround = now;
    if (engine::Rigidbody* body = carRigidBody.get())
        body->addForce({0.0f, -kPushDown, 0.0f}, engine::ForceMode::Acceleration);
}
