#pragma once
// The length of a plain PCM WAV file read from its header alone. A run that mixes
// nothing needs each clip's length (sources stop when it has played) but not its
// samples, so it neither decodes the file nor loads the decoder library.

#include <cstdint>
#include <filesystem>
#include <optional>

namespace engine {

struct WavLength {
    int sampleRate = 0;
    int channels = 0;
    int64_t frames = 0;
};

// Empty when the file is anything but a readable PCM WAV file: the decoder then
// reads it (and reports what is wrong with it) as it would anyway.
std::optional<WavLength> readWavLength(const std::filesystem::path& path);

}  // namespace engine
