#pragma once
// A sound loaded into the audio device, shared by every source that plays it. An
// empty clip (missing or broken file) is a valid clip that plays nothing.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace engine {

struct AudioClipMaker;

// Made only by the audio system (clip and makeClip).
class AudioClip {
public:
    const std::string& name() const { return clipName; }
    int sampleRate() const { return rate; }  // frames per second
    int channels() const { return channelCount; }
    int64_t frames() const { return frameCount; }
    // Length at pitch 1, in seconds.
    float seconds() const { return rate > 0 ? float(frameCount) / float(rate) : 0.0f; }
    bool empty() const { return frameCount == 0; }

private:
    friend struct AudioClipMaker;
    AudioClip(std::string name, int sampleRate, int channels, int64_t frames, uint32_t buffer)
        : clipName(std::move(name)),
          rate(sampleRate),
          channelCount(channels),
          frameCount(frames),
          deviceBuffer(buffer) {}

    std::string clipName;
    int rate = 0;
    int channelCount = 0;
    int64_t frameCount = 0;
    uint32_t deviceBuffer = 0;  // 0 in silent mode: the length is known, nothing is mixed
};

// Clips are owned by the audio system's cache and handed out shared.
using ClipHandle = std::shared_ptr<const AudioClip>;

}  // namespace engine
