// The clip cache of AudioSystem: files decoded once, uploaded as device buffers.

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioSystemImpl.h"
#include "engine/audio/WavLength.h"

namespace engine {

namespace {

// Clip names come from scene data: they name a file in the clip folder and
// nothing else, so no path separators and no parent steps.
bool isPlainName(std::string_view name) {
    return name.find_first_of("/\\") == std::string_view::npos && name != "." && name != ".." &&
           name.find('\0') == std::string_view::npos;
}

int16_t toPcm16(float sample) {
    if (std::isnan(sample)) return 0;
    return int16_t(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
}

// Stereo stays stereo; anything wider is folded to mono, which every format has.
std::vector<int16_t> toDeviceSamples(const SoundData& sound, int& channels) {
    std::vector<int16_t> pcm;
    if (sound.channels <= 2) {
        channels = sound.channels;
        pcm.reserve(sound.samples.size());
        for (float sample : sound.samples) pcm.push_back(toPcm16(sample));
        return pcm;
    }
    channels = 1;
    const size_t frames = sound.frames();
    pcm.reserve(frames);
    for (size_t frame = 0; frame < frames; ++frame) {
        float sum = 0.0f;
        for (int channel = 0; channel < sound.channels; ++channel) {
            sum += sound.samples[frame * size_t(sound.channels) + size_t(channel)];
        }
        pcm.push_back(toPcm16(sum / float(sound.channels)));
    }
    return pcm;
}

// Uploads decoded samples; returns the clip, or an error text in `error`.
ClipHandle uploadClip(AudioSystem::Impl& audio, std::string name, const SoundData& sound,
                      std::string& error) {
    int channels = 0;
    const std::vector<int16_t> pcm = toDeviceSamples(sound, channels);
    const auto frames = int64_t(pcm.size()) / channels;
    ALuint buffer = 0;
    if (audio.context != nullptr) {
        audio.makeCurrent();
        alGetError();
        alGenBuffers(1, &buffer);
        if (alGetError() != AL_NO_ERROR) {
            error = "the device has no room for another clip";
            return nullptr;
        }
        audio.buffers.push_back(buffer);
        alBufferData(buffer, channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                     ALsizei(pcm.size() * sizeof(int16_t)), sound.sampleRate);
        if (alGetError() != AL_NO_ERROR) {
            error = "the device refused the samples";
            return nullptr;
        }
    }
    return AudioClipMaker::make(std::move(name), sound.sampleRate, channels, frames, buffer);
}

// What the decoder refuses as a damaged header (ten minutes at 48 kHz); such a
// file goes to the decoder so that it is refused the same way.
constexpr int64_t kLongestClipFrames = int64_t(48000) * 600;

// Without a device nothing is mixed, so a clip needs only its length.
ClipHandle lengthOnlyClip(std::string name, const WavLength& length) {
    const int channels = length.channels <= 2 ? length.channels : 1;
    return AudioClipMaker::make(std::move(name), length.sampleRate, channels, length.frames, 0);
}

}  // namespace

ClipHandle AudioSystem::clip(std::string_view name) {
    if (name.empty()) return impl->emptyClip;
    if (auto found = impl->clips.find(name); found != impl->clips.end()) return found->second;
    const std::string key(name);

    ClipHandle loaded;
    std::string error;
    const std::filesystem::path path = impl->settings.clipFolder / (key + ".wav");
    std::optional<WavLength> length;
    if (isPlainName(name) && impl->context == nullptr) length = readWavLength(path);
    if (!isPlainName(name)) {
        error = "not a plain clip name";
    } else if (length && length->frames > 0 && length->frames <= kLongestClipFrames) {
        loaded = lengthOnlyClip(key, *length);
    } else {
        const SoundData sound = readSoundFile(path);
        if (!sound.error.empty()) {
            error = sound.error;
        } else if (sound.frames() == 0) {
            error = "the file holds no samples";
        } else {
            loaded = uploadClip(*impl, key, sound, error);
        }
    }
    if (!loaded) {
        // Logged here once: the empty clip is cached under the name.
        spdlog::warn("audio: clip '{}' ({}) plays nothing: {}", key, path.string(), error);
        loaded = AudioClipMaker::empty(key);
    }
    impl->clips.emplace(key, loaded);
    return loaded;
}

ClipHandle AudioSystem::makeClip(std::string_view name, std::span<const float> samples,
                                 int sampleRate) {
    SoundData sound;
    sound.samples.assign(samples.begin(), samples.end());
    sound.sampleRate = sampleRate;
    sound.channels = 1;
    std::string error;
    ClipHandle made;
    if (sampleRate < 1000 || sampleRate > 192000) {
        error = "sample rate out of range";
    } else if (!samples.empty()) {
        made = uploadClip(*impl, std::string(name), sound, error);
    }
    if (!made) {
        if (!error.empty()) spdlog::warn("audio: clip '{}' plays nothing: {}", name, error);
        made = AudioClipMaker::empty(std::string(name));
    }
    impl->clips.insert_or_assign(std::string(name), made);
    return made;
}

}  // namespace engine
