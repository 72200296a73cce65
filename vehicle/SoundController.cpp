#include "vehicle/SoundController.h"

#include <spdlog/spdlog.h>

#include "core/PlayerSettings.h"
#include "core/ZorEvents.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace {

bool nameContains(std::string_view name, std::string_view requested) {
    return name.find(requested) != std::string_view::npos;
}

engine::AudioSource* channel(const std::vector<engine::Ref<engine::AudioSource>>& channels,
                             size_t index) {
    return index < channels.size() ? channels[index].get() : nullptr;
}

}  // namespace

void SoundController::onEnable() {
    ZorEvents::PlaySingleShotClip.subscribe<&SoundController::playSingleShotSoundFromName>(*this);
    ZorEvents::PlayLoopSound.subscribe<&SoundController::playLoopSoundFromName>(*this);
    ZorEvents::StopLoopSound.subscribe<&SoundController::stopLoopSoundFromName>(*this);
    ZorEvents::playSound.subscribe<&SoundController::StartMusic>(*this);
    ZorEvents::MuteSound.subscribe<&SoundController::StopMusic>(*this);
    ZorEvents::ZorActionCall.subscribe<&SoundController::OnZorAction>(*this);
    ZorEvents::OnCheckPointReset.subscribe<&SoundController::OnCheckPointReset>(*this);
    ZorEvents::OnGameEnd.subscribe<&SoundController::OnGameEnd>(*this);

    // No loop sounds until someone asks for one.
    for (const auto& loop : loopSounds) {
        if (engine::AudioSource* source = loop.get()) {
            source->setPitch(1.0f);
            source->setLoop(true);
            source->setEnabled(false);
        }
    }
    readClips();
    for (size_t i = 0; i < SingleShotSounds.size(); ++i) {
        SoundsAndName& entry = SingleShotSounds[i];
        if (!nameContains(entry.name, "coin")) continue;
        coinEntry = static_cast<int>(i);
        originalCoinSound = entry.volume;
        entry.volume = kQuietCoinVolume;
    }
    if (engine::Transform* note = object().transform().find(kEngineSourceName)) {
        engineNote = note->object().component<engine::AudioSource>();
        if (engine::AudioSource* source = engineNote.get()) engineVolume = source->volume();
    }
}

void SoundController::onDisable() {
    ZorEvents::PlaySingleShotClip.unsubscribe<&SoundController::playSingleShotSoundFromName>(*this);
    ZorEvents::PlayLoopSound.unsubscribe<&SoundController::playLoopSoundFromName>(*this);
    ZorEvents::StopLoopSound.unsubscribe<&SoundController::stopLoopSoundFromName>(*this);
    ZorEvents::playSound.unsubscribe<&SoundController::StartMusic>(*this);
    ZorEvents::MuteSound.unsubscribe<&SoundController::StopMusic>(*this);
    ZorEvents::ZorActionCall.unsubscribe<&SoundController::OnZorAction>(*this);
    ZorEvents::OnCheckPointReset.unsubscribe<&SoundController::OnCheckPointReset>(*this);
    ZorEvents::OnGameEnd.unsubscribe<&SoundController::OnGameEnd>(*this);
}

// Read as the level opens, so that the first coin or hit of a run reads no file.
void SoundController::readClips() {
    engine::AudioSystem* audio = world().services().audio;
    if (audio == nullptr) return;
    for (const SoundsAndName& entry : SingleShotSounds) audio->clip(entry.clip);
}

// A pause stops the game's clock, and a car standing on the fail panel or under the
// scorecard has no engine to hear: a note droning at driving pitch sounds broken.
void SoundController::onFrame() {
    restEngine(carWrecked || runEnded || world().time().timeScale == 0.0f);
}

void SoundController::OnZorAction(const Sender& sender) {
    if (sender.textContains("crashCar")) carWrecked = true;
}

void SoundController::OnCheckPointReset(const Sender&) { carWrecked = false; }

void SoundController::OnGameEnd(const Sender&) { runEnded = true; }

void SoundController::restEngine(bool rest) {
    engine::AudioSource* source = engineNote.get();
    if (source == nullptr || rest == engineResting) return;
    engineResting = rest;
    source->setVolume(rest ? 0.0f : engineVolume);
}

const SoundsAndName* SoundController::coinSound() const {
    return coinEntry >= 0 && coinEntry < static_cast<int>(SingleShotSounds.size())
               ? &SingleShotSounds[coinEntry]
               : nullptr;
}

void SoundController::playSingleShotSoundFromName(const Sender& sender) {
    const auto requested = sender.text();
    if (!requested) return;
    // The requested name stays valid for the whole raise; entries may not.
    for (size_t i = 0; i < SingleShotSounds.size(); ++i) {
        if (nameContains(*requested, "coin")) rampCoinVolume();
        const SoundsAndName& entry = SingleShotSounds[i];
        if (nameContains(entry.name, *requested) && !entry.clip.empty())
            playOnAChannel(entry.clip, entry.volume);
    }
}

void SoundController::rampCoinVolume() {
    if (coinEntry < 0 || coinEntry >= static_cast<int>(SingleShotSounds.size())) return;
    SoundsAndName& coin = SingleShotSounds[coinEntry];
    // Louder with each coin, but never past the volume the designer set.
    if (coin.volume < originalCoinSound)
        coin.volume = std::min(coin.volume + kCoinVolumeStep, originalCoinSound);
    cancelCalls("resetCoinSound");
    callLater("resetCoinSound", kCoinQuietTime);
}

void SoundController::resetCoinSound() {
    if (coinEntry >= 0 && coinEntry < static_cast<int>(SingleShotSounds.size())) {
        SingleShotSounds[coinEntry].volume = kQuietCoinVolume;
    }
}

void SoundController::playOnAChannel(const std::string& clip, float volume) {
    engine::AudioSource* first = channel(audioSources, 0);
    engine::AudioSource* overflow = channel(audioSources, 1);
    if (first == nullptr) return;
    if (first->isPlaying() && overflow != nullptr) {
        overflow->playOneShot(clip);
        overflow->setVolume(volume);
    } else if (!first->isPlaying()) {
        first->playOneShot(clip);
    }
    first->setVolume(volume);
}

// A loop named exactly as asked is the only one meant: "CarRun" must not start or
// silence "CarRunOnMetal". Other requests reach every loop whose name contains them.
bool SoundController::someLoopIsNamed(std::string_view requested) const {
    for (const auto& loop : loopSounds) {
        const engine::AudioSource* source = loop.get();
        if (source != nullptr && source->object().name() == requested) return true;
    }
    return false;
}

bool SoundController::loopAnswers(const engine::AudioSource& source, std::string_view requested,
                                  bool exactOnly) const {
    const std::string& name = source.object().name();
    return exactOnly ? name == requested : nameContains(name, requested);
}

void SoundController::playLoopSoundFromName(const Sender& sender) {
    const auto requested = sender.text();
    if (!requested) return;
    const bool exactOnly = someLoopIsNamed(*requested);
    for (const auto& loop : loopSounds) {
        engine::AudioSource* source = loop.get();
        if (source == nullptr || !loopAnswers(*source, *requested, exactOnly)) continue;
        // Asked again while it sounds (the raycast car asks every physics step), a
        // loop keeps playing instead of starting over.
        if (source->enabled() && source->isPlaying()) continue;
        source->setEnabled(true);
        source->stop();
        source->play();
    }
}

void SoundController::stopLoopSoundFromName(const Sender& sender) {
    const auto requested = sender.text();
    if (!requested) return;
    const bool exactOnly = someLoopIsNamed(*requested);
    for (const auto& loop : loopSounds) {
        engine::AudioSource* source = loop.get();
        if (source != nullptr && loopAnswers(*source, *requested, exactOnly))
            source->setEnabled(false);
    }
}

// Sound back on means back to the player's chosen volume, not to full.
void SoundController::StartMusic(const Sender&) {
    setGlobalVolume(PlayerSettings::read(world().services().store).soundFactor());
}

void SoundController::StopMusic(const Sender&) { setGlobalVolume(0.0f); }

void SoundController::setGlobalVolume(float volume) {
    if (engine::AudioSystem* audio = world().services().audio) audio->setVolume(volume);
}
