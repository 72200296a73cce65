/*
 * Drives one voice's sounds in the shared pool. The voice stores its own clip, loop flag, pitch
 * and volume, and finds its sounds by an id that tags each slot it starts. The clip's slot is also
 * remembered by index and generation, because the pool may give that slot to another sound
 * meanwhile. Without an audio system the setters still store their values.
 */
#include "engine/audio/Voice.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystemImpl.h"

namespace engine {

namespace {

// NaN needs its own test because std::clamp would return it unchanged. The callers fall back to
// normal speed for pitch and to silence for volume.
float clampOr(float value, float low, float high, float fallback) {
    return std::isnan(value) ? fallback : std::clamp(value, low, high);
}

}  // namespace

Voice::Voice(AudioSystem* system) { attach(system); }

Voice::~Voice() { attach(nullptr); }

void Voice::attach(AudioSystem* system) {
    if (system == audio) return;
    // Runs while id still holds the old tag, by which the old pool finds the sounds to stop.
    if (audio != nullptr) audio->impl->removeVoice(this);
    audio = system;
    id = audio != nullptr ? audio->impl->addVoice(this) : 0;
    mainSlot = -1;
}

void Voice::setClip(ClipHandle clip) { currentClip = std::move(clip); }

void Voice::setLoop(bool loop) { looping = loop; }

void Voice::setPitch(float pitch) {
    currentPitch = clampOr(pitch, 0.01f, 3.0f, 1.0f);
    if (audio != nullptr) audio->impl->setPitchOf(id, currentPitch);
}

void Voice::setVolume(float volume) {
    currentVolume = clampOr(volume, 0.0f, 1.0f, 0.0f);
    if (audio != nullptr) audio->impl->setGainOf(id, currentVolume);
}

void Voice::play() {
    if (audio == nullptr) return;
    if (!currentClip || currentClip->empty()) {
        // Nothing to play: the old clip ends, one-shots sound on.
        audio->impl->stopSlot({mainSlot, mainGeneration}, id);
        mainSlot = -1;
        return;
    }
    const SlotTicket ticket = audio->impl->start(id, *currentClip, true, looping, currentPitch,
                                                 currentVolume, 1.0f, {mainSlot, mainGeneration});
    mainSlot = ticket.index;
    mainGeneration = ticket.generation;
}

void Voice::stop() {
    if (audio != nullptr) audio->impl->stopOwnedBy(id);
    mainSlot = -1;
}

bool Voice::isPlaying() const {
    // The ownership test also proves the index is in range, so the slot lookup below depends on
    // it.
    if (audio == nullptr || !audio->impl->owns({mainSlot, mainGeneration}, id)) return false;
    return audio->impl->sounding(audio->impl->slots[size_t(mainSlot)]);
}

bool Voice::isSounding() const { return audio != nullptr && audio->impl->anySounding(id); }

void Voice::playOneShot(const ClipHandle& clip, float volumeScale) {
    if (audio == nullptr || !clip) return;
    audio->impl->start(id, *clip, false, false, currentPitch, currentVolume,
                       clampOr(volumeScale, 0.0f, 1.0f, 0.0f), {});
}

}  // namespace engine
