#pragma once
// The game's sound output: owns the audio device, the clip cache and the fixed
// pool of playing sounds that voices draw from. Never stops the game: without a
// sound card, or when the card does not answer in time, it stays silent.

#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <span>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace engine {

enum class AudioMode {
    Device,    // the default output device, mixed in real time by the device (a window)
    Loopback,  // mixed into memory by renderSeconds (tests, a headless run's capture)
    Silent,    // no mixer and no device at all: sounds keep their timing, nothing is heard
};

struct AudioSettings {
    AudioMode mode = AudioMode::Device;
    std::filesystem::path clipFolder = "assets/audio";  // clip(name) reads <folder>/<name>.wav
    int mixRate = 44100;                                // loopback output, frames per second
    int voiceCount = 32;                                // sounds that can play at once
    float deviceOpenTimeout = 3.0f;  // seconds to wait for the output device before going silent
};

// Samples of the last loopback render, interleaved.
struct MixView {
    std::span<const float> samples;
    int sampleRate = 0;  // frames per second
    int channels = 0;
};

class Voice;

class AudioSystem {
public:
    // Opens the requested mode, falling back (with a logged warning) to Silent when
    // the machine cannot do it. Silent opens nothing of the sound library.
    explicit AudioSystem(AudioSettings settings = {});
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The mode actually running after any fallback.
    AudioMode mode() const;

    // Global output volume, 0..1 (values outside are clamped).
    void setVolume(float volume);
    float volume() const;

    // Advances sound by this much time in seconds: in Loopback mode mixes exactly the
    // frames that fall in it (fractions carry over, so 1/30 s frames add up), in
    // Silent mode runs the sounds' clocks; the device mixes by itself.
    void renderSeconds(float seconds);
    // What the last renderSeconds mixed (Loopback mode; empty otherwise).
    MixView lastMix() const;
    // Total time mixed or run so far, in seconds.
    double renderedSeconds() const;

    // Keeps everything mixed from now on as a 16-bit WAV file at `path` (Loopback
    // mode only), at most `maxSeconds` of it. False, with a logged reason, when the
    // file cannot be made.
    bool startCapture(const std::filesystem::path& path,
                      double maxSeconds = std::numeric_limits<double>::infinity());
    // Finishes the capture file (also done at shutdown). False when no capture was
    // running or writing it failed.
    bool writeCapture();

    // The clip <clipFolder>/<name>.wav, loaded on first use. A missing or broken file
    // is logged once and gives an empty clip.
    ClipHandle clip(std::string_view name);
    // A clip made from mono samples in -1..1 at `sampleRate` frames per second, kept
    // in the cache under `name` (replacing a clip of that name for later lookups).
    ClipHandle makeClip(std::string_view name, std::span<const float> samples, int sampleRate);

    // The state behind the system, defined only inside engine/audio.
    struct Impl;

private:
    friend class Voice;
    std::unique_ptr<Impl> impl;
};

}  // namespace engine
