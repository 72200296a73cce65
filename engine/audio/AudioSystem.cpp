/*
 * Brings up one of three outputs and runs it: a real device, a mixer that renders into memory, or
 * silence. The constructor opens the output, makes the pool of sources on its context and then
 * sets the volume, in that order because the later steps need the context. With the memory mixer,
 * renderSeconds turns elapsed time into frames, passes them through the limiter and hands them to
 * an open capture. In silence it runs the slots' clocks instead.
 */
#include "engine/audio/AudioSystem.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <limits>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#include "engine/audio/AudioSystemImpl.h"
#include "engine/audio/SoundDrivers.h"
#include "engine/audio/Voice.h"

namespace engine {

namespace {

// The game's sounds are all 2D, so the mix is mono: what a test measures is what
// was played, without a panning law in between.
constexpr ALCint loopbackChannels = ALC_MONO_SOFT;

// Nothing the game plays together may clip: a window's device limits its own
// output; the memory mix goes through our limiter instead, which works the same
// on every version of the library and is what the tests and captures hear.
std::vector<ALCint> contextAttributes(const AudioSettings& settings, bool loopback) {
    std::vector<ALCint> attributes = {ALC_MONO_SOURCES,        settings.voiceCount,
                                      ALC_STEREO_SOURCES,      settings.voiceCount,
                                      ALC_HRTF_SOFT,           ALC_FALSE,
                                      ALC_OUTPUT_LIMITER_SOFT, loopback ? ALC_FALSE : ALC_TRUE};
    // A loopback device has no hardware format to fall back on, so the context must name one.
    // These are the same three values that openLoopback checks with formatSupported.
    if (loopback) {
        attributes.insert(attributes.end(),
                          {ALC_FORMAT_CHANNELS_SOFT, loopbackChannels, ALC_FORMAT_TYPE_SOFT,
                           ALC_FLOAT_SOFT, ALC_FREQUENCY, settings.mixRate});
    }
    // The list is made of key and value pairs, and a single zero ends it.
    attributes.push_back(0);
    return attributes;
}

// The library's open can wait for ever on a sound server, so it runs on a thread
// of its own and the game stops waiting after the time-out. A device that opens
// after that is closed by the thread itself: the game has gone on without it.
ALCdevice* openDefaultOutput(float timeoutSeconds) {
    struct PendingOpen {
        std::mutex lock;
        std::condition_variable opened;
        bool finished = false;
        bool abandoned = false;
        ALCdevice* device = nullptr;
    };
    // Shared, because the detached thread may outlive this call: whichever side finishes last
    // frees the state.
    auto pending = std::make_shared<PendingOpen>();
    try {
        std::thread([pending] {
            ALCdevice* device = alcOpenDevice(nullptr);
            std::unique_lock hold(pending->lock);
            // Both sides decide under the same lock, so a device has exactly one owner: the thread
            // closes it if the caller has given up, otherwise the caller receives it.
            if (pending->abandoned) {
                hold.unlock();
                if (device != nullptr) alcCloseDevice(device);
                return;
            }
            pending->device = device;
            pending->finished = true;
            pending->opened.notify_one();
        }).detach();
    } catch (const std::system_error& error) {
        spdlog::warn("audio: cannot start the output device ({}), running silent", error.what());
        return nullptr;
    }
    std::unique_lock hold(pending->lock);
    const auto timeout = std::chrono::duration<float>(std::max(0.0f, timeoutSeconds));
    // The predicate is tested before the first wait and after each wake-up. An open that finished
    // early is seen at once, and a stray wake-up is not taken for a result.
    if (!pending->opened.wait_for(hold, timeout, [&] { return pending->finished; })) {
        pending->abandoned = true;
        spdlog::warn("audio: the output device did not open within {} s, running silent",
                     timeoutSeconds);
        return nullptr;
    }
    if (pending->device == nullptr) spdlog::warn("audio: no output device, running silent");
    return pending->device;
}

// On a refused context the device is closed and its pointer cleared, otherwise the destructor
// would close it a second time.
bool openDevice(AudioSystem::Impl& audio) {
    audio.device = openDefaultOutput(audio.settings.deviceOpenTimeout);
    if (audio.device == nullptr) return false;
    audio.context = alcCreateContext(audio.device, contextAttributes(audio.settings, false).data());
    if (audio.context == nullptr) {
        spdlog::warn("audio: the output device refused a context, running silent");
        alcCloseDevice(audio.device);
        audio.device = nullptr;
        return false;
    }
    audio.mode = AudioMode::Device;
    return true;
}

// Works on local variables and fills in the shared state after the last check has passed, so a
// failure at any step leaves that state as it was, with no device or context.
bool openLoopback(AudioSystem::Impl& audio) {
    if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE) {
        spdlog::warn("audio: no loopback mixing available, running silent");
        return false;
    }
    // Loopback functions belong to an extension and are fetched at run time; each pointer is
    // tested before it is called.
    auto openLoopbackDevice = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    ALCdevice* device = openLoopbackDevice ? openLoopbackDevice(nullptr) : nullptr;
    if (device == nullptr) {
        spdlog::warn("audio: the loopback device did not open, running silent");
        return false;
    }
    auto formatSupported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(device, "alcIsRenderFormatSupportedSOFT"));
    auto render =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(device, "alcRenderSamplesSOFT"));
    ALCcontext* context = nullptr;
    if (formatSupported && render &&
        formatSupported(device, audio.settings.mixRate, loopbackChannels, ALC_FLOAT_SOFT)) {
        context = alcCreateContext(device, contextAttributes(audio.settings, true).data());
    }
    if (context == nullptr) {
        spdlog::warn("audio: the loopback device cannot mix {} Hz float, running silent",
                     audio.settings.mixRate);
        alcCloseDevice(device);
        return false;
    }
    audio.device = device;
    audio.context = context;
    audio.renderSamples = render;
    // Must agree with loopbackChannels: the size of the mix, the limiter and the capture file all
    // follow from this count.
    audio.mixChannels = 1;
    audio.limiter.emplace(audio.settings.mixRate, audio.mixChannels);
    audio.mode = AudioMode::Loopback;
    return true;
}

// Every sound is played flat at the listener: the game has no positional audio.
void makeSources(AudioSystem::Impl& audio) {
    // Silent mode keeps the full pool with source 0 in each slot, so sounds still take up slots
    // and run out in time.
    audio.slots.resize(size_t(audio.settings.voiceCount));
    if (audio.mode == AudioMode::Silent) return;
    audio.makeCurrent();
    alDistanceModel(AL_NONE);
    for (VoiceSlot& slot : audio.slots) {
        // Clears an error left by an earlier call, so that the check below speaks for alGenSources
        // alone.
        alGetError();
        alGenSources(1, &slot.source);
        if (alGetError() != AL_NO_ERROR) {
            slot.source = 0;
            continue;
        }
        alSourcei(slot.source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(slot.source, AL_POSITION, 0.0f, 0.0f, 0.0f);
        alSourcef(slot.source, AL_ROLLOFF_FACTOR, 0.0f);
    }
    // A slot whose source could not be made is dropped, not kept as a dud.
    std::erase_if(audio.slots, [](const VoiceSlot& slot) { return slot.source == 0; });
    if (int(audio.slots.size()) < audio.settings.voiceCount) {
        spdlog::warn("audio: only {} of {} sounds can play at once", audio.slots.size(),
                     audio.settings.voiceCount);
    }
}

}  // namespace

void AudioSystem::Impl::makeCurrent() const {
    if (context != nullptr && alcGetCurrentContext() != context) alcMakeContextCurrent(context);
}

AudioSystem::AudioSystem(AudioSettings settings) : impl(std::make_unique<Impl>()) {
    // Clamped before they are stored, since the pool and the limiter are sized from the stored
    // values: a voiceCount of 0 becomes 1, a mixRate of 4000 becomes 8000.
    settings.voiceCount = std::clamp(settings.voiceCount, 1, 256);
    settings.mixRate = std::clamp(settings.mixRate, 8000, 192000);
    impl->settings = std::move(settings);
    impl->emptyClip = AudioClipMaker::empty("");

    // A window that cannot sound plays silent: nobody would hear a memory mix.
    bool open = false;
    if (impl->settings.mode != AudioMode::Silent)
        limitSoundDrivers(/*memoryMixerOnly=*/impl->settings.mode == AudioMode::Loopback);
    if (impl->settings.mode == AudioMode::Device) open = openDevice(*impl);
    if (impl->settings.mode == AudioMode::Loopback) open = openLoopback(*impl);
    if (!open) impl->mode = AudioMode::Silent;
    makeSources(*impl);
    setVolume(1.0f);
}

// Tears down in reverse order of dependence: sources, then buffers, then the context, then the
// device. In silent mode the sources are 0, no buffers exist and the context is null, so no
// library call is made.
AudioSystem::~AudioSystem() {
    // Voices outlive the system in some shutdown orders; they become inert.
    for (Voice* voice : impl->voices) voice->audio = nullptr;
    if (impl->capture.isOpen()) writeCapture();
    impl->makeCurrent();
    for (VoiceSlot& slot : impl->slots) {
        if (slot.source == 0) continue;
        alSourceStop(slot.source);
        // OpenAL refuses to delete a buffer that is still attached to a source, so each source
        // lets go of its buffer first.
        alSourcei(slot.source, AL_BUFFER, 0);
        alDeleteSources(1, &slot.source);
    }
    if (!impl->buffers.empty())
        alDeleteBuffers(ALsizei(impl->buffers.size()), impl->buffers.data());
    if (impl->context != nullptr) {
        // A context has to be released as the current one before it is destroyed; another system's
        // current context is left in place.
        if (alcGetCurrentContext() == impl->context) alcMakeContextCurrent(nullptr);
        alcDestroyContext(impl->context);
    }
    if (impl->device != nullptr) alcCloseDevice(impl->device);
}

AudioMode AudioSystem::mode() const { return impl->mode; }

void AudioSystem::setVolume(float volume) {
    // NaN is caught first because std::clamp would pass it through. The value is kept even without
    // a context, so volume() reads back what was set.
    impl->listenerGain = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    if (impl->context == nullptr) return;
    impl->makeCurrent();
    alListenerf(AL_GAIN, impl->listenerGain);
}

float AudioSystem::volume() const { return impl->listenerGain; }

void AudioSystem::renderSeconds(float seconds) {
    // Written as a negation so that NaN is turned away along with zero and negative times.
    if (!(seconds > 0.0f) || std::isinf(seconds)) return;
    impl->requestedSeconds += double(seconds);
    if (impl->mode == AudioMode::Silent) {
        for (VoiceSlot& slot : impl->slots) slot.silentRemaining -= double(seconds);
        return;
    }
    if (impl->mode != AudioMode::Loopback) return;

    // Rounds the running total, not the single step, so rounding errors never pile up. At 44100 Hz
    // a first step of 0.125 s gives 5512.5, rounded to 5513 frames; the second brings the total to
    // 11025 and so mixes 5512.
    const auto target = int64_t(std::llround(impl->requestedSeconds * impl->settings.mixRate));
    const int64_t frames = target - impl->renderedFrames;
    // Resized before the early return: a step too short to reach the next frame leaves an empty
    // mix, not the previous one.
    impl->mix.resize(size_t(frames) * size_t(impl->mixChannels));
    if (frames <= 0) return;
    impl->makeCurrent();
    // The mixer takes an int count; long requests go in pieces.
    constexpr int64_t piece = int64_t(1) << 20;
    // A request of 3000000 frames goes out as 1048576, 1048576 and 902848.
    for (int64_t done = 0; done < frames; done += piece) {
        const int64_t count = std::min(piece, frames - done);
        impl->renderSamples(impl->device, impl->mix.data() + done * impl->mixChannels,
                            ALCsizei(count));
    }
    impl->renderedFrames = target;
    // Runs before the capture is written, so the file holds the limited sound. The limiter carries
    // its delay line from call to call, which makes consecutive mixes join without a seam.
    impl->limiter->process(impl->mix);
    if (impl->capture.isOpen()) {
        // Once the allowance is used up this is 0 and nothing more is added, though the file stays
        // open until writeCapture.
        const int64_t kept = std::min(frames, impl->captureFramesLeft);
        impl->capture.write(
            std::span<const float>(impl->mix).first(size_t(kept) * size_t(impl->mixChannels)));
        impl->captureFramesLeft -= kept;
    }
}

MixView AudioSystem::lastMix() const {
    // The view points into the mix buffer itself, so it holds good only until the next
    // renderSeconds.
    return {impl->mix, impl->mode == AudioMode::Loopback ? impl->settings.mixRate : 0,
            impl->mixChannels};
}

double AudioSystem::renderedSeconds() const { return impl->requestedSeconds; }

bool AudioSystem::startCapture(const std::filesystem::path& path, double maxSeconds) {
    if (impl->mode != AudioMode::Loopback) {
        spdlog::warn("audio: capture to {} needs the memory mixer, and this run has none",
                     path.string());
        return false;
    }
    const std::string error = impl->capture.open(path, impl->settings.mixRate, impl->mixChannels);
    if (!error.empty()) {
        spdlog::error("audio: cannot write the capture {}: {}", path.string(), error);
        return false;
    }
    // A limit of 2 s at 44100 Hz gives 88200 frames, and a negative one gives 0. The default of
    // infinity cannot be rounded to an integer, so it becomes the largest int64_t, in effect no
    // limit.
    const double maxFrames = std::max(0.0, maxSeconds) * double(impl->settings.mixRate);
    impl->captureFramesLeft =
        maxFrames < 9.0e18 ? int64_t(std::llround(maxFrames)) : std::numeric_limits<int64_t>::max();
    return true;
}

bool AudioSystem::writeCapture() {
    if (!impl->capture.isOpen()) return false;
    const std::string error = impl->capture.close();
    if (!error.empty()) spdlog::error("audio: the capture file is incomplete: {}", error);
    return error.empty();
}

}  // namespace engine
