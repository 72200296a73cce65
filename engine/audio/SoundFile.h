#pragma once
// Reading and writing sound files (WAV and whatever else the decoder knows), as
// float samples in -1..1. The game's clips and the mix captures go through here.

#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct SoundData {
    std::vector<float> samples;  // interleaved frames
    int sampleRate = 0;          // frames per second
    int channels = 0;
    std::string error;  // empty when the file was read

    size_t frames() const { return channels > 0 ? samples.size() / channels : 0; }
    float seconds() const { return sampleRate > 0 ? float(frames()) / float(sampleRate) : 0.0f; }
};

// Decodes a whole file; on failure `error` says why and `samples` is empty.
SoundData readSoundFile(const std::filesystem::path& path);

// Writes interleaved float samples as a 16-bit PCM WAV file (values are clipped
// to -1..1). Returns an error text, empty on success.
std::string writeWav16(const std::filesystem::path& path, std::span<const float> samples,
                       int sampleRate, int channels);

// Streams interleaved float samples into a 16-bit PCM WAV file as they come, so a
// long capture never sits in memory. The header is completed by close().
class WavWriter {
public:
    WavWriter() = default;
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;
    ~WavWriter();

    // Returns an error text, empty on success; an open file is closed first.
    std::string open(const std::filesystem::path& path, int sampleRate, int channels);
    // Appends whole frames; returns false (and remembers why) when the write fails.
    bool write(std::span<const float> samples);
    // Finishes the file; returns the first error of the whole capture, empty if none.
    std::string close();
    bool isOpen() const { return file != nullptr; }

private:
    void* file = nullptr;  // the decoder library's handle
    int channels = 0;
    std::string firstError;
};

}  // namespace engine
