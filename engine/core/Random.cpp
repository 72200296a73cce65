/*
 * Turns one seed into four state words and derives integers and floats from the 64-bit draws, so
 * the same seed and order of calls repeat the same results.
 */
#include "engine/core/Random.h"

namespace engine {

namespace {
uint64_t splitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
// Needs k from 1 to 63, as a shift by 64 is undefined.
uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::reseed(uint64_t seed) {
    // splitMix advances seed by reference, so the four words differ and even seed 0 avoids the
    // all-zero state, which would yield only zeros.
    for (uint64_t& word : state) word = splitMix(seed);
}

// xoshiro256**: fast, well distributed, identical on every platform.
uint64_t Random::next() {
    const uint64_t result = rotl(state[1] * 5, 7) * 9;
    const uint64_t t = state[1] << 17;
    state[2] ^= state[0];
    state[3] ^= state[1];
    state[1] ^= state[2];
    state[0] ^= state[3];
    state[2] ^= t;
    state[3] = rotl(state[3], 45);
    return result;
}

int Random::range(int low, int highExclusive) {
    if (highExclusive <= low) return low;
    // Widened first, because the difference of two ints can overflow an int.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(highExclusive) - low);
    // Rejection sampling keeps every value equally likely.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    // With span 6, limit is UINT64_MAX - 3, a multiple of 6, and the top four draws are rejected.
    uint64_t draw = next();
    while (draw >= limit) draw = next();
    return static_cast<int>(static_cast<int64_t>(low) + static_cast<int64_t>(draw % span));
}

// The top 24 bits fit a float exactly; the largest result is 16777215/16777216, just below 1.
float Random::value() { return static_cast<float>(next() >> 40) * (1.0f / 16777216.0f); }

float Random::range(float low, float high) {
    // Divides by one less than value() does, so the largest draw gives 1 and high can be reached.
    const float unit = static_cast<float>(next() >> 40) * (1.0f / 16777215.0f);
    return low + (high - low) * unit;
}

}  // namespace engine
