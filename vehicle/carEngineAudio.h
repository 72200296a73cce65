#pragma once
// The engine note of the player's car: a looping source whose pitch follows the
// car's speed along the track, from 1 at rest to 1.1 from 1 m/s upwards.

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"

class carEngineAudio : public engine::Behaviour {
public:
    static constexpr const char* kEngineSourcePath = "SoundController/CarEngine";

    void onFirstFrame() override;
    void onPhysicsStep() override;

    engine::Ref<engine::Rigidbody> rigidBody;
    engine::Ref<engine::AudioSource> audio;
    std::string EngineSound;  // clip name from the car template
};
