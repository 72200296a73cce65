/*
 * Describes the sound source to the type registry. Clip, loop, pitch and volume go through getters
 * and setters so that a loaded value also reaches the voice, while the two plain members are bound
 * directly.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/RegistryBuilder.h"

namespace engine {

// The strings are what scene data and calls by name rely on: a C++ member can be renamed freely,
// but a changed string no longer matches.
void registerAudioTypes(TypeRegistry& registry) {
    registerType<AudioSource>(registry, "AudioSource")
        .property<std::string>(
            "clip", [](const AudioSource& s) { return s.clipName(); },
            [](AudioSource& s, const std::string& name) { s.setClip(std::string_view(name)); })
        .property<bool>(
            "loop", [](const AudioSource& s) { return s.loop(); },
            [](AudioSource& s, bool loop) { s.setLoop(loop); })
        .property<float>(
            "pitch", [](const AudioSource& s) { return s.pitch(); },
            [](AudioSource& s, float pitch) { s.setPitch(pitch); })
        .property<float>(
            "volume", [](const AudioSource& s) { return s.volume(); },
            [](AudioSource& s, float volume) { s.setVolume(volume); })
        .field("autoplay", &AudioSource::autoplay)
        .field("positional", &AudioSource::positional)
        .method("Play", &AudioSource::play)
        .method("Stop", &AudioSource::stop);
}

}  // namespace engine
