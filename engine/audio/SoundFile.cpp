/*
 * Decodes whole sound files into interleaved floats and writes 16-bit WAV files, either in one
 * call or piece by piece through a writer object. Errors from the library come back as text, and
 * once a file is open each early return closes its handle first. The writer keeps its handle
 * between calls: open() ends any earlier capture, write() appends and remembers the first failure,
 * and close() completes the file and hands that failure back.
 */
#include "engine/audio/SoundFile.h"

#include <sndfile.h>

namespace engine {

SoundData readSoundFile(const std::filesystem::path& path) {
    SoundData sound;
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr) {
        sound.error = sf_strerror(nullptr);
        return sound;
    }
    // Checked before these numbers size the buffer, since a negative count cast to size_t would
    // become huge. Zero frames pass and give empty samples without an error.
    if (info.channels <= 0 || info.samplerate <= 0 || info.frames < 0) {
        sound.error = "no usable sample format";
        sf_close(file);
        return sound;
    }
    // A clip over ten minutes is not a game sound but a damaged or hostile header.
    constexpr sf_count_t maxFrames = sf_count_t(48000) * 600;
    if (info.frames > maxFrames) {
        sound.error = "longer than ten minutes";
        sf_close(file);
        return sound;
    }
    sound.samples.resize(size_t(info.frames) * size_t(info.channels));
    // Normalised float reads give -1..1 whatever the stored sample width.
    sf_command(file, SFC_SET_NORM_FLOAT, nullptr, SF_TRUE);
    const sf_count_t read = sf_readf_float(file, sound.samples.data(), info.frames);
    sf_close(file);
    if (read < 0) {
        sound.samples.clear();
        sound.error = "could not decode the samples";
        return sound;
    }
    // The header may promise more than the decoder delivers: 1000 stereo frames announced and 900
    // read leave 1800 samples, not a tail of zeros.
    sound.samples.resize(size_t(read) * size_t(info.channels));
    sound.sampleRate = info.samplerate;
    sound.channels = info.channels;
    return sound;
}

std::string writeWav16(const std::filesystem::path& path, std::span<const float> samples,
                       int sampleRate, int channels) {
    // The channel test must come before the remainder, which would otherwise divide by zero. Seven
    // samples for two channels are refused as a broken frame.
    if (sampleRate <= 0 || channels <= 0 || samples.size() % size_t(channels) != 0) {
        return "invalid sample layout";
    }
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (file == nullptr) return sf_strerror(nullptr);
    // Clip instead of wrapping: a sample past full scale must not turn into a click.
    sf_command(file, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    const auto frames = sf_count_t(samples.size() / size_t(channels));
    const sf_count_t written = sf_writef_float(file, samples.data(), frames);
    std::string error;
    // The error text belongs to the open handle, so it is fetched before closing.
    if (written != frames) error = sf_strerror(file);
    if (sf_close(file) != 0 && error.empty()) error = "could not close the file";
    return error;
}

WavWriter::~WavWriter() { close(); }

std::string WavWriter::open(const std::filesystem::path& path, int sampleRate, int channelCount) {
    // Closing may itself set firstError, so the clearing comes after it; otherwise the old
    // capture's failure would show up in the new one.
    close();
    firstError.clear();
    if (sampleRate <= 0 || channelCount <= 0) return "invalid sample layout";
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = channelCount;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* opened = sf_open(path.c_str(), SFM_WRITE, &info);
    if (opened == nullptr) return sf_strerror(nullptr);
    sf_command(opened, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    file = opened;
    channels = channelCount;
    return {};
}

bool WavWriter::write(std::span<const float> samples) {
    if (file == nullptr) return false;
    auto* handle = static_cast<SNDFILE*>(file);
    const auto frames = sf_count_t(samples.size() / size_t(channels));
    if (sf_writef_float(handle, samples.data(), frames) != frames) {
        if (firstError.empty()) firstError = sf_strerror(handle);
        return false;
    }
    return true;
}

std::string WavWriter::close() {
    if (file != nullptr) {
        if (sf_close(static_cast<SNDFILE*>(file)) != 0 && firstError.empty()) {
            firstError = "could not finish the file";
        }
        // With the handle null, a second close() or the destructor does nothing more, and the same
        // error is returned until the next open().
        file = nullptr;
    }
    return firstError;
}

}  // namespace engine
