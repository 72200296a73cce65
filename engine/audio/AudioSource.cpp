/*
 * Binds a scene component to one voice of the world's audio system. The system is looked up afresh
 * whenever a clip is asked for or a sound is started on a running source, and a clip chosen by
 * name is fetched at that point. One-shots go straight to the voice and leave the chosen clip
 * alone.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"

namespace engine {

void AudioSource::setClip(std::string_view clipName) {
    // The same name again leaves a playing sound untouched. After a given handle even an equal
    // name goes through, because the handle must give way to the cache's clip.
    if (clipName == name && !handleGiven) return;
    name = clipName;
    handle = nullptr;
    handleGiven = false;
    loadedBy = nullptr;
    voice.setClip(nullptr);
}

void AudioSource::setClip(ClipHandle clip) {
    name = clip ? clip->name() : std::string();
    handle = std::move(clip);
    handleGiven = handle != nullptr;
    loadedBy = nullptr;
    voice.setClip(handle);
}

AudioSystem* AudioSource::joinWorldAudio() {
    AudioSystem* audio = world().services().audio;
    // A voice let go by a vanished system must not trust clips loaded by it.
    if (!voice.attached()) loadedBy = nullptr;
    voice.attach(audio);
    return audio;
}

ClipHandle AudioSource::clip() {
    AudioSystem* audio = joinWorldAudio();
    if (handleGiven) return handle;
    if (audio == nullptr) return nullptr;
    // Loaded once per audio system; the cache makes a repeated load cheap anyway.
    if (loadedBy != audio) {
        handle = audio->clip(name);
        loadedBy = audio;
        voice.setClip(handle);
    }
    return handle;
}

void AudioSource::play() {
    if (!isRunning()) return;
    // Called for its effect: it joins the audio system and hands the voice its clip, which must
    // happen before the voice plays.
    clip();
    voice.play();
}

void AudioSource::stop() { voice.stop(); }

void AudioSource::playOneShot(const ClipHandle& oneShot, float volumeScale) {
    if (!isRunning() || joinWorldAudio() == nullptr) return;
    voice.playOneShot(oneShot, volumeScale);
}

void AudioSource::playOneShot(std::string_view clipName, float volumeScale) {
    AudioSystem* audio = isRunning() ? joinWorldAudio() : nullptr;
    if (audio == nullptr) return;
    voice.playOneShot(audio->clip(clipName), volumeScale);
}

void AudioSource::onEnable() {
    if (autoplay) play();
}

void AudioSource::onDisable() { voice.stop(); }

}  // namespace engine
