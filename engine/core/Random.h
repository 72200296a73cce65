#pragma once
// The game's one random-number generator, seedable so that runs repeat exactly.

#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 0x5EED5EEDull) { reseed(seed); }
    void reseed(uint64_t seed);
    uint64_t next();
    // Uniform integer in [low, highExclusive); low when the range is empty.
    int range(int low, int highExclusive);
    // Uniform float in [low, high].
    float range(float low, float high);
    // Uniform float in [0, 1).
    float value();

private:
    uint64_t state[4] = {};
};

}  // namespace engine
