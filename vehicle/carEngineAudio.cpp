/*
 * Starts the engine loop on the first frame, then eases its pitch towards a speed-based target on
 * each physics step.
 */
#include "vehicle/carEngineAudio.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

void carEngineAudio::onFirstFrame() {
    rigidBody = object().component<engine::Rigidbody>();
    engine::SceneObject* engineObject = world().findByPath(kEngineSourcePath);
    audio = engineObject != nullptr ? engineObject->component<engine::AudioSource>() : nullptr;
    engine::AudioSource* source = audio.get();
    if (source == nullptr) return;
    source->setEnabled(true);
    source->setClip(std::string_view(EngineSound));
    source->setLoop(true);
    source->play();
}

void carEngineAudio::onPhysicsStep() {
    engine::AudioSource* source = audio.get();
    const engine::Rigidbody* body = rigidBody.get();
    if (source == nullptr || body == nullptr) return;
    // Either direction of travel raises the pitch: 0.5 or -0.5 m/s along x gives 1.05.
    const float target = std::clamp(std::fabs(body->velocity().x) * 0.1f + 1.0f, 0.9f, 1.1f);
    // A step of 0.02 s closes a fifth of the gap; the cap at 1 keeps steps longer than 0.1 s from
    // overshooting the target.
    const float t = std::min(world().time().deltaTime() * 10.0f, 1.0f);
    source->setPitch(source->pitch() + (target - source->pitch()) * t);
}
