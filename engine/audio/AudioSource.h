#pragma once
// A sound on a scene object: a clip (by name from assets/audio, or a handle) with
// loop, pitch and volume, played and stopped by the game's behaviours. A disabled
// source is silent: disabling it stops what it plays. Without world audio (a test
// world, or no audio system) every call is accepted and nothing sounds.

#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Voice.h"
#include "engine/core/Behaviour.h"

namespace engine {

class AudioSource : public Behaviour {
public:
    // Clip by its name in assets/audio ("" for none); loaded on the first play.
    void setClip(std::string_view name);
    // Clip by handle (for clips made in code); its name becomes the clip name.
    void setClip(ClipHandle clip);
    const std::string& clipName() const { return name; }
    // The clip as loaded by world audio; null when there is none or no audio.
    ClipHandle clip();

    void setLoop(bool loop) { voice.setLoop(loop); }
    bool loop() const { return voice.loop(); }
    // Playback rate factor: 1 as recorded, 1.1 ten percent faster and higher.
    void setPitch(float pitch) { voice.setPitch(pitch); }
    float pitch() const { return voice.pitch(); }
    // 0..1; applies at once, also to one-shots still sounding.
    void setVolume(float volume) { voice.setVolume(volume); }
    float volume() const { return voice.volume(); }

    // Start playing when the source is enabled (on its object's activation too).
    bool autoplay = true;
    // Accepted from scene data and ignored: every sound of the game is 2D.
    float positional = 0.0f;

    // Plays the clip from its beginning; ignored while the source is disabled.
    void play();
    void stop();
    // True while anything of this source sounds, its clip or a one-shot: the game
    // treats a source as a busy channel until its last one-shot has finished.
    bool isPlaying() const { return voice.isSounding(); }
    // Plays `clip` once over what plays, at volumeScale (0..1) times the volume.
    void playOneShot(const ClipHandle& clip, float volumeScale = 1.0f);
    void playOneShot(std::string_view clipName, float volumeScale = 1.0f);

    void onEnable() override;
    void onDisable() override;

private:
    // Joins the world's current audio system (or leaves a vanished one).
    AudioSystem* joinWorldAudio();

    Voice voice;
    std::string name;
    ClipHandle handle;         // the loaded clip, or one given in code
    bool handleGiven = false;  // handle came from setClip(ClipHandle)
    const AudioSystem* loadedBy = nullptr;
};

}  // namespace engine
