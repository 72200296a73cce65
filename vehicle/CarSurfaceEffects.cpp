/*
 * Turns wheel contacts and metal collisions into particle bursts and running counts. Each frame
 * onFrame measures the body's speed, lets raiseDust work on sand levels and has watchLanding track
 * the time in the air; sparks come from the collision callback instead. Dust and sparks build up
 * as fractions until a whole particle is due, so the amount does not hang on the frame rate.
 */
#include "vehicle/CarSurfaceEffects.h"

#include <cmath>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

namespace {

bool contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

// Takes the whole particles out of `owed`, leaving the fraction for later.
int wholeParticles(float& owed) {
    // With 2.7 owed this returns 2 and leaves 0.7, so no fraction is lost between calls.
    const float whole = std::floor(owed);
    owed -= whole;
    return static_cast<int>(whole);
}

}  // namespace

void CarSurfaceEffects::onFirstFrame() {
    body = object().component<engine::Rigidbody>();
    onSand = contains(world().activeSceneName(), "desert");
    shown = world().services().renderer != nullptr;
    // The wheel list must be complete by now, since raiseDust indexes dustOwed by wheel.
    dustOwed.assign(wheels.size(), 0.0f);
}

void CarSurfaceEffects::onFrame() {
    const float delta = world().time().frameDelta;
    if (delta <= 0.0f) return;
    const engine::Rigidbody* car = body.get();
    const float speed = car != nullptr ? glm::length(car->velocity()) : 0.0f;
    if (onSand) raiseDust(delta, speed);
    watchLanding(delta);
}

void CarSurfaceEffects::raiseDust(float delta, float speed) {
    if (speed < kDustSpeed) return;
    for (size_t i = 0; i < wheels.size(); ++i) {
        const engine::WheelCollider* wheel = wheels[i].get();
        engine::WheelGroundHit hit;
        if (wheel == nullptr || !wheel->getGroundHit(hit) || hit.collider == nullptr) continue;
        // Sand is the ground itself; ramps of wood or metal raise none.
        if (!hit.collider->object().hasTag("Ground")) continue;
        // At 10 m/s and a frame of 0.02 s a wheel earns 0.16 of a particle, so one appears about
        // every seventh frame.
        dustOwed[i] += speed * delta * kDustPerMetre;
        const int count = wholeParticles(dustOwed[i]);
        if (count == 0) continue;
        emit(dust.get(), hit.point, count);
        dustThrown += count;
    }
}

void CarSurfaceEffects::watchLanding(float delta) {
    const engine::WheelCollider* down = nullptr;
    engine::WheelGroundHit hit;
    for (const engine::Ref<engine::WheelCollider>& wheel : wheels) {
        if (wheel && wheel->getGroundHit(hit)) {
            down = wheel.get();
            break;
        }
    }
    // One wheel on the ground ends the flight; its contact point, still in hit, is where the puff
    // goes.
    if (down == nullptr) {
        airborneFor += delta;
        return;
    }
    if (airborneFor >= kAirTimeForPuff) {
        emit(landingPuff.get(), hit.point, kPuffParticles);
        ++landings;
    }
    airborneFor = 0.0f;
}

void CarSurfaceEffects::onCollisionStay(const engine::Collision& hit) {
    if (hit.object == nullptr || hit.contactCount == 0 || !contains(hit.object->tag(), "metal"))
        return;
    // Taking out the part along the normal leaves the slide: (3, -4, 0) against normal (0, 1, 0)
    // gives (3, 0, 0), fast enough for sparks.
    const engine::Vec3 normal = hit.normal();
    const engine::Vec3 along =
        hit.relativeVelocity - normal * glm::dot(hit.relativeVelocity, normal);
    if (glm::length(along) < kScrapeSpeed) return;
    sparksOwed += kSparksPerSecond * world().time().fixedDeltaTime();
    const int count = wholeParticles(sparksOwed);
    if (count == 0) return;
    emit(scrapeSparks.get(), hit.points[0].point, count);
    sparksThrown += count;
}

void CarSurfaceEffects::emit(engine::ParticleSystem* system, const engine::Vec3& at,
                             int count) const {
    // Callers raise their counters whether or not this draws.
    if (!shown || system == nullptr) return;
    system->transform().setWorldPosition(at);
    system->Emit(count);
}
