#include "engine/audio/Limiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

Limiter::Limiter(int sampleRate, int channelCount)
    : channels(std::max(1, channelCount)),
      lookAhead(std::max(1, int(std::lround(kLookAheadSeconds * float(sampleRate))))),
      // The gain gets within a hundredth of its target inside the look-ahead.
      attack(1.0f - std::exp(-5.0f / float(lookAhead))),
      release(1.0f - std::exp(-1.0f / (kReleaseSeconds * float(sampleRate)))),
      delayed(size_t(lookAhead) * size_t(channels), 0.0f),
      needed(size_t(lookAhead), 1.0f),
      lowest(size_t(lookAhead), 0) {}

float Limiter::neededGain(float level) { return level > kCeiling ? kCeiling / level : 1.0f; }

void Limiter::process(std::span<float> samples) {
    const size_t ring = needed.size();
    const size_t width = size_t(channels);
    for (size_t frame = 0; frame + width <= samples.size(); frame += width) {
        float level = 0.0f;
        bool broken = false;  // a NaN would poison the gain for ever: it plays as silence
        for (size_t c = 0; c < width; ++c) {
            broken = broken || !std::isfinite(samples[frame + c]);
            level = std::max(level, std::fabs(samples[frame + c]));
        }

        // The ring slot at head holds the frame that came in lookAhead frames ago:
        // it leaves now, and the new frame takes its place.
        const float leavingNeeds = needed[head];
        if (lowestCount > 0 && lowest[lowestFront] == head) {
            lowestFront = (lowestFront + 1) % ring;
            --lowestCount;
        }
        needed[head] = broken ? 1.0f : neededGain(level);
        while (lowestCount > 0 &&
               needed[lowest[(lowestFront + lowestCount - 1) % ring]] >= needed[head])
            --lowestCount;
        lowest[(lowestFront + lowestCount) % ring] = head;
        ++lowestCount;

        const float target = needed[lowest[lowestFront]];
        envelope += (target - envelope) * (target < envelope ? attack : release);
        // The envelope may still be on its way down: the leaving frame itself never
        // goes over the ceiling.
        const float applied = std::min(envelope, leavingNeeds);
        for (size_t c = 0; c < width; ++c) {
            const float incoming = broken ? 0.0f : samples[frame + c];
            samples[frame + c] = delayed[head * width + c] * applied;
            delayed[head * width + c] = incoming;
        }
        head = (head + 1) % ring;
    }
}

}  // namespace engine
