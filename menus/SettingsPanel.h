#pragma once
// The settings panel: music and sound volume in steps of 10 % (a minus and a plus
// button beside a bar), full screen on or off, the ghost of the level's best run
// on or off, and the controls the HUD shows.
// Each change is stored at once and put into effect in the running scene.

#include "core/PlayerSettings.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class SettingsPanel : public engine::Behaviour {
public:
    void onEnable() override;

    void MusicDown();
    void MusicUp();
    void SoundDown();
    void SoundUp();
    void ToggleFullScreen();
    void ToggleGhostCar();
    void UseKeyboard();
    void UseGamepad();
    void UseScreen();

    engine::Ref<engine::Image> musicBar;
    engine::Ref<engine::Text> musicValue;
    engine::Ref<engine::Image> soundBar;
    engine::Ref<engine::Text> soundValue;
    engine::Ref<engine::Text> fullScreenValue;
    engine::Ref<engine::Text> ghostCarValue;
    engine::Ref<engine::Text> controlsValue;

    // What the panel shows and stores.
    const PlayerSettings& settings() const { return shown; }

private:
    void change(PlayerSettings changed);
    // One step of 10 % up (+1) or down (-1) of the music or the sound volume.
    void stepVolumeOf(int PlayerSettings::*volume, int direction);
    void show();

    PlayerSettings shown;
};
