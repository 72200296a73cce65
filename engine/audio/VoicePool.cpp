// The fixed pool of sounds behind every Voice: a slot per OpenAL source, made once
// at start-up, handed out per play and reclaimed when its sound has finished.

#include <spdlog/spdlog.h>

#include <algorithm>
#include <limits>

#include "engine/audio/AudioSystemImpl.h"
#include "engine/audio/Voice.h"

namespace engine {

uint32_t AudioSystem::Impl::addVoice(Voice* voice) {
    voices.push_back(voice);
    return nextVoiceId++;
}

void AudioSystem::Impl::removeVoice(Voice* voice) {
    stopOwnedBy(voice->id);
    std::erase(voices, voice);
}

// A slot without an OpenAL source is judged by its remaining time, one with a source by asking the
// library. A finished sound keeps its owner until its slot is stopped or reused, so having an
// owner does not mean being heard.
bool AudioSystem::Impl::sounding(const VoiceSlot& slot) const {
    if (slot.owner == 0) return false;
    if (slot.source == 0) return slot.silentRemaining > 0.0;
    makeCurrent();
    ALint state = AL_STOPPED;
    alGetSourcei(slot.source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

// Starting and stopping both raise the generation, so an old ticket fails even if the same voice
// gets the slot again: a ticket with generation 7 no longer matches once the slot has reached 8.
bool AudioSystem::Impl::owns(SlotTicket ticket, uint32_t owner) const {
    if (ticket.index < 0 || size_t(ticket.index) >= slots.size()) return false;
    const VoiceSlot& slot = slots[size_t(ticket.index)];
    return slot.generation == ticket.generation && slot.owner == owner;
}

SlotTicket AudioSystem::Impl::start(uint32_t owner, const AudioClip& clip, bool isClip, bool loop,
                                    float pitch, float gain, float volumeScale, SlotTicket reuse) {
    if (clip.empty() || slots.empty()) return {};

    // The voice's own clip restarts in place; otherwise a free slot, and when none
    // is free the oldest one-shot gives way (music and engine loops never do).
    int32_t chosen = owns(reuse, owner) ? reuse.index : -1;
    uint64_t oldest = std::numeric_limits<uint64_t>::max();
    int32_t oldestOneShot = -1;
    // Skipped when the voice's own slot is reused, and ended by the first silent slot. The oldest
    // one-shot counts only if no slot is silent: among start orders 12, 9 and 15, the one with 9
    // gives way.
    for (size_t i = 0; chosen < 0 && i < slots.size(); ++i) {
        if (!sounding(slots[i])) {
            chosen = int32_t(i);
        } else if (!slots[i].isClip && slots[i].startOrder < oldest) {
            oldest = slots[i].startOrder;
            oldestOneShot = int32_t(i);
        }
    }
    if (chosen < 0) chosen = oldestOneShot;
    if (chosen < 0) {
        if (!warnedPoolFull) spdlog::warn("audio: all {} sounds are busy looping", slots.size());
        warnedPoolFull = true;
        return {};
    }

    VoiceSlot& slot = slots[size_t(chosen)];
    slot.owner = owner;
    slot.generation += 1;
    slot.isClip = isClip;
    slot.volumeScale = volumeScale;
    slot.pitch = pitch;
    slot.startOrder = ++startCounter;
    // Length in real seconds: a 3 second clip at pitch 1.5 lasts 2. A loop gets infinity, which no
    // countdown uses up.
    slot.silentRemaining =
        loop ? std::numeric_limits<double>::infinity() : double(clip.seconds()) / double(pitch);
    if (slot.source != 0) {
        makeCurrent();
        // OpenAL refuses a new buffer on a playing source, so the stop has to come first.
        alSourceStop(slot.source);
        alSourcei(slot.source, AL_BUFFER, ALint(AudioClipMaker::buffer(clip)));
        alSourcei(slot.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
        alSourcef(slot.source, AL_PITCH, pitch);
        alSourcef(slot.source, AL_GAIN, gain * volumeScale);
        alSourcePlay(slot.source);
    }
    return {chosen, slot.generation};
}

// Each ticket is built from the slot's current generation, so only the owner decides which slots
// stop.
void AudioSystem::Impl::stopOwnedBy(uint32_t owner) {
    for (size_t i = 0; i < slots.size(); ++i) {
        stopSlot({int32_t(i), slots[i].generation}, owner);
    }
}

void AudioSystem::Impl::stopSlot(SlotTicket ticket, uint32_t owner) {
    if (!owns(ticket, owner)) return;
    VoiceSlot& slot = slots[size_t(ticket.index)];
    makeCurrent();
    if (slot.source != 0) alSourceStop(slot.source);
    // Owner 0 marks the slot as free, and the new generation voids tickets still held by a voice.
    slot.owner = 0;
    slot.generation += 1;
    slot.silentRemaining = 0.0;
}

void AudioSystem::Impl::setGainOf(uint32_t owner, float voiceVolume) {
    makeCurrent();
    for (const VoiceSlot& slot : slots) {
        if (slot.owner == owner && slot.source != 0) {
            // The slot's own scale keeps one-shots in proportion: voice volume 0.5 with scale 0.4
            // gives a gain of 0.2.
            alSourcef(slot.source, AL_GAIN, voiceVolume * slot.volumeScale);
        }
    }
}

void AudioSystem::Impl::setPitchOf(uint32_t owner, float pitch) {
    makeCurrent();
    for (VoiceSlot& slot : slots) {
        if (slot.owner != owner) continue;
        // Silent sounds keep their timing: what is left plays at the new rate.
        if (slot.silentRemaining > 0.0) slot.silentRemaining *= double(slot.pitch / pitch);
        // Stored only after the rescaling above, which needs the old pitch: 2 seconds left at
        // pitch 1 become 1 second at pitch 2.
        slot.pitch = pitch;
        if (slot.source != 0) alSourcef(slot.source, AL_PITCH, pitch);
    }
}

bool AudioSystem::Impl::anySounding(uint32_t owner) const {
    return std::any_of(slots.begin(), slots.end(), [&](const VoiceSlot& slot) {
        return slot.owner == owner && sounding(slot);
    });
}

}  // namespace engine
