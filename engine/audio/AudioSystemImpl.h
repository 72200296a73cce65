#pragma once
// Private to engine/audio: the state behind AudioSystem, shared with Voice. Holds
// the OpenAL device and context, the fixed pool of sources and the clip cache.

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/Limiter.h"
#include "engine/audio/SoundFile.h"

namespace engine {

class Voice;

// One sound of the pool. A slot is busy while its sound plays; whoever started it
// holds (index, generation) and loses it as soon as the slot is handed to another
// sound, so a finished or stolen sound simply reads as not playing.
struct VoiceSlot {
    ALuint source = 0;   // 0 in silent mode
    uint32_t owner = 0;  // id of the voice that started the sound, 0 when none
    uint32_t generation = 1;
    bool isClip = false;       // the voice's clip rather than a one-shot
    float volumeScale = 1.0f;  // one-shot scale, multiplied by the voice volume
    float pitch = 1.0f;
    uint64_t startOrder = 0;       // for taking the oldest one-shot when the pool is full
    double silentRemaining = 0.0;  // silent mode: seconds of play left
};

struct AudioClipMaker {
    static ClipHandle make(std::string name, int sampleRate, int channels, int64_t frames,
                           ALuint buffer) {
        return ClipHandle(new AudioClip(std::move(name), sampleRate, channels, frames, buffer));
    }
    static ClipHandle empty(std::string name) { return make(std::move(name), 0, 0, 0, 0); }
    static ALuint buffer(const AudioClip& clip) { return clip.deviceBuffer; }
};

// Lets the clip cache be searched with a string_view: no string is built per play.
struct ClipNameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

struct SlotTicket {
    int32_t index = -1;
    uint32_t generation = 0;
};

struct AudioSystem::Impl {
    AudioSettings settings;
    AudioMode mode = AudioMode::Silent;
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
    int mixChannels = 0;
    float listenerGain = 1.0f;

    std::vector<float> mix;          // last loopback render; its capacity is kept between frames
    std::optional<Limiter> limiter;  // loopback: the device's own limiter is not in the way
    int64_t renderedFrames = 0;
    double requestedSeconds = 0.0;
    WavWriter capture;
    int64_t captureFramesLeft = 0;

    std::unordered_map<std::string, ClipHandle, ClipNameHash, std::equal_to<>> clips;
    std::vector<ALuint> buffers;  // every buffer ever made, freed at shutdown
    ClipHandle emptyClip;

    std::vector<VoiceSlot> slots;
    uint64_t startCounter = 0;
    bool warnedPoolFull = false;
    std::vector<Voice*> voices;
    uint32_t nextVoiceId = 1;

    // Makes this system's context the current one (several systems may coexist).
    void makeCurrent() const;

    uint32_t addVoice(Voice* voice);
    void removeVoice(Voice* voice);

    // Starts `clip` on a free slot (or the oldest one-shot's); index -1 when the
    // pool is full of clips or the clip is empty.
    SlotTicket start(uint32_t owner, const AudioClip& clip, bool isClip, bool loop, float pitch,
                     float gain, float volumeScale, SlotTicket reuse);
    bool owns(SlotTicket ticket, uint32_t owner) const;
    bool sounding(const VoiceSlot& slot) const;
    void stopOwnedBy(uint32_t owner);
    void stopSlot(SlotTicket ticket, uint32_t owner);
    void setGainOf(uint32_t owner, float voiceVolume);
    void setPitchOf(uint32_t owner, float pitch);
    bool anySounding(uint32_t owner) const;
};

}  // namespace engine
