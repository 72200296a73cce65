#pragma once
// One playback channel: a clip with loop, pitch and volume that plays and stops,
// plus one-shot sounds laid over it. Its sounds come from the audio system's fixed
// pool, so playing allocates nothing. A voice without an audio system is inert.

#include <cstdint>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioSystem;

class Voice {
public:
    explicit Voice(AudioSystem* system = nullptr);
    ~Voice();
    Voice(const Voice&) = delete;
    Voice& operator=(const Voice&) = delete;

    // Moves the voice to another audio system (or none), stopping what it plays.
    void attach(AudioSystem* system);
    bool attached() const { return audio != nullptr; }

    void setClip(ClipHandle clip);
    const ClipHandle& clip() const { return currentClip; }
    // Applies from the next play().
    void setLoop(bool loop);
    bool loop() const { return looping; }
    // Playback rate factor (1 = as recorded, 1.1 = 10% faster and higher), 0.01..3.
    void setPitch(float pitch);
    float pitch() const { return currentPitch; }
    // Volume 0..1; applies at once to the clip and to one-shots still sounding.
    void setVolume(float volume);
    float volume() const { return currentVolume; }

    // Plays the clip from its beginning (restarting it if it was playing).
    void play();
    // Stops the clip and every one-shot of this voice.
    void stop();
    // True while the clip (not a one-shot) is sounding.
    bool isPlaying() const;
    // True while the clip or any one-shot of this voice is sounding.
    bool isSounding() const;
    // Plays `clip` once over whatever plays, at volumeScale (0..1) times the voice volume.
    void playOneShot(const ClipHandle& clip, float volumeScale = 1.0f);

private:
    friend class AudioSystem;
    AudioSystem* audio = nullptr;
    uint32_t id = 0;  // owner tag of this voice's sounds in the pool
    ClipHandle currentClip;
    bool looping = false;
    float currentPitch = 1.0f;
    float currentVolume = 1.0f;
    int32_t mainSlot = -1;  // pool slot of the clip, -1 when none
    uint32_t mainGeneration = 0;
};

}  // namespace engine
