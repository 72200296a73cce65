#pragma once
// The scene's sound player: every sound of the game except the engine note is asked
// for by name on the bus. One-shot entries play on two channels (the second takes
// what comes while the first is busy); looping sources are the audio sources of the
// objects below this one, known by their object names. A request reaches every entry
// or source whose name contains the requested name (case-sensitive), except that a
// loop named exactly as requested is the only loop that request reaches. A loop asked
// for while it plays keeps playing.
// Consecutive coin sounds get louder; a second of quiet brings them back down.
// The engine note below it rests while the game is paused and once the car is
// wrecked, until a checkpoint puts the car back on the road.

#include <string>
#include <string_view>
#include <vector>

#include "core/Sender.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

// One configured one-shot sound.
struct SoundsAndName {
    std::string name;     // what requests are matched against
    std::string clip;     // clip name in assets/audio; empty: nothing to play
    float volume = 0.5f;  // 0..1
};

class SoundController : public engine::Behaviour {
public:
    static constexpr float kQuietCoinVolume = 0.01f;
    static constexpr float kCoinVolumeStep = 0.05f;
    static constexpr float kCoinQuietTime = 1.0f;  // seconds of game time

    static constexpr const char* kEngineSourceName = "CarEngine";

    void onEnable() override;
    void onDisable() override;
    void onFrame() override;

    void playSingleShotSoundFromName(const Sender& sender);
    void playLoopSoundFromName(const Sender& sender);
    void stopLoopSoundFromName(const Sender& sender);
    // Global output volume on (the player's sound volume) or off (0): everything,
    // not only the music.
    void StartMusic(const Sender& sender);
    void StopMusic(const Sender& sender);
    // Back to the quiet coin volume; runs a second after the last coin sound.
    void resetCoinSound();
    // The car is wrecked ("crashCar") or back at a checkpoint: the engine rests or runs.
    void OnZorAction(const Sender& sender);
    void OnCheckPointReset(const Sender& sender);
    // The run is over (the scorecard is up): the engine rests until the next level.
    void OnGameEnd(const Sender& sender);

    std::vector<engine::Ref<engine::AudioSource>> audioSources =
        std::vector<engine::Ref<engine::AudioSource>>(2);  // [0] first choice, [1] overflow
    std::vector<engine::Ref<engine::AudioSource>> loopSounds;
    std::vector<SoundsAndName> SingleShotSounds;
    float originalCoinSound = 0.0f;  // configured volume of the coin entry

    // The coin entry (the last whose name contains "coin"), or null.
    const SoundsAndName* coinSound() const;

private:
    void readClips();
    void rampCoinVolume();
    void playOnAChannel(const std::string& clip, float volume);
    bool someLoopIsNamed(std::string_view requested) const;
    bool loopAnswers(const engine::AudioSource& source, std::string_view requested,
                     bool exactOnly) const;
    void setGlobalVolume(float volume);
    void restEngine(bool rest);

    int coinEntry = -1;  // index into SingleShotSounds
    engine::Ref<engine::AudioSource> engineNote;
    float engineVolume = 0.0f;  // as the scene set it
    bool carWrecked = false;
    bool runEnded = false;
    bool engineResting = false;
};
