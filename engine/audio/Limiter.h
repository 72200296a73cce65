#pragma once
// The last stage of the mix: keeps the output under a ceiling whatever the game
// plays together (a bomb over the engine and the music), so the mix never clips.
// It looks a little ahead and lowers the gain smoothly before a loud sound
// arrives, then lets the gain recover slowly; below the ceiling it only delays.

#include <cstddef>
#include <span>
#include <vector>

namespace engine {

class Limiter {
public:
    static constexpr float kCeiling = 0.89f;  // -1 dBFS: room for 16-bit rounding
    static constexpr float kLookAheadSeconds = 0.0015f;
    static constexpr float kReleaseSeconds = 0.08f;

    Limiter(int sampleRate, int channels);

    // Limits interleaved samples in place. A mix cut into pieces of any size comes
    // out as it would in one piece: the look-ahead carries over between calls.
    void process(std::span<float> samples);
    // Frames the output lags the input by.
    int latencyFrames() const { return lookAhead; }
    // The gain being applied now, 1 when nothing is being held down.
    float gain() const { return envelope; }

private:
    // The gain that brings a frame whose loudest channel is `level` to the ceiling.
    static float neededGain(float level);

    int channels;
    int lookAhead;
    float attack;
    float release;
    float envelope = 1.0f;
    // The last lookAhead frames, delayed, and the gain each one needs.
    std::vector<float> delayed;
    std::vector<float> needed;
    size_t head = 0;
    // Frames (as ring positions) whose needed gain may still be the window's
    // lowest, in the order they came; their gains rise from front to back.
    std::vector<size_t> lowest;
    size_t lowestFront = 0;
    size_t lowestCount = 0;
};

}  // namespace engine
