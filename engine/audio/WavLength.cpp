/*
 * Walks the chunks of a RIFF file to get the sample rate, channel count and frame count without
 * reading the samples. The format chunk has to come before the data chunk, because the frame count
 * is the data size divided by the block size the format gives. Other chunks are skipped, and an
 * unsuitable format or the end of the file before any data gives an empty result.
 */
#include "engine/audio/WavLength.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>

namespace engine {

namespace {

constexpr uint16_t kPcmFormat = 1;

// Built byte by byte, so neither the machine's byte order nor alignment matters: 44 AC 00 00 gives
// 44100.
uint32_t little32(const unsigned char* bytes) {
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 |
           uint32_t(bytes[3]) << 24;
}

uint16_t little16(const unsigned char* bytes) { return uint16_t(bytes[0] | bytes[1] << 8); }

bool readBytes(std::ifstream& file, unsigned char* into, size_t count) {
    file.read(reinterpret_cast<char*>(into), std::streamsize(count));
    return size_t(file.gcount()) == count;
}

}  // namespace

std::optional<WavLength> readWavLength(const std::filesystem::path& path) {
    std::error_code failed;
    const auto fileSize = int64_t(std::filesystem::file_size(path, failed));
    if (failed) return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    std::array<unsigned char, 12> riff{};
    if (!readBytes(file, riff.data(), riff.size()) || std::memcmp(riff.data(), "RIFF", 4) != 0 ||
        std::memcmp(riff.data() + 8, "WAVE", 4) != 0) {
        return std::nullopt;
    }
    std::optional<WavLength> length;
    int blockAlign = 0;
    std::array<unsigned char, 8> chunk{};
    while (readBytes(file, chunk.data(), chunk.size())) {
        const uint32_t size = little32(chunk.data() + 4);
        if (std::memcmp(chunk.data(), "fmt ", 4) == 0) {
            std::array<unsigned char, 16> format{};
            if (size < format.size() || !readBytes(file, format.data(), format.size()))
                return std::nullopt;
            const uint16_t bits = little16(format.data() + 14);
            if (little16(format.data()) != kPcmFormat ||
                (bits != 8 && bits != 16 && bits != 24 && bits != 32))
                return std::nullopt;
            length = WavLength{int(little32(format.data() + 4)), little16(format.data() + 2), 0};
            blockAlign = little16(format.data() + 12);
            // For 16-bit stereo the block must be 2 * 16 / 8 = 4 bytes. This also keeps the later
            // division away from zero.
            if (length->channels <= 0 || length->sampleRate <= 0 ||
                blockAlign != length->channels * bits / 8)
                return std::nullopt;
            // Skips any format extension, plus the padding byte RIFF puts after a chunk of odd
            // size.
            file.seekg(std::streamoff(size - format.size() + (size & 1)), std::ios::cur);
        } else if (std::memcmp(chunk.data(), "data", 4) == 0) {
            if (!length) return std::nullopt;
            // A file cut short holds only what is really there.
            const int64_t bytes = std::min<int64_t>(size, fileSize - int64_t(file.tellg()));
            // A partial last frame is dropped: 4003 bytes at 4 per frame count as 1000 frames.
            length->frames = bytes / blockAlign;
            return length;
        } else {
            file.seekg(std::streamoff(size + (size & 1)), std::ios::cur);
        }
    }
    return std::nullopt;
}

}  // namespace engine
