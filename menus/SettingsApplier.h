#pragma once
// Puts the player's stored settings into effect when a scene starts (it sits on
// every menu and level scene's sound player), and again whenever the settings
// panel changes one: the sound volume as the global output volume, the music
// volume on the sound player's music loops, full screen through the window, and
// the controls the HUD shows ("screen": the on-screen pedals and tilt buttons;
// "keyboard" and "gamepad": a legend of the keys or buttons instead; by default
// whichever fits what the player last used: the on-screen controls after a touch or
// click, the legend after a key press or a push of the gamepad).

#include <vector>

#include "core/PlayerSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/input/Input.h"

class SettingsApplier : public engine::Behaviour {
public:
    // Looping sources below this object that count as music, by object name.
    static constexpr const char* kMusicLoops[] = {"BG_MUSIC", "PortAreaMusic", "MenuMusic",
                                                  "GameWin"};
    // HUD objects with the key and button legends.
    static constexpr const char* kKeyboardLegend = "KeyboardLegend";
    static constexpr const char* kGamepadLegend = "GamepadLegend";

    // After every object of the scene is enabled: the HUD's controls exist by then.
    void onFirstFrame() override;
    // Follows the player's device while the controls are automatic.
    void onFrame() override;

    void apply(const PlayerSettings& settings);

private:
    struct MusicLoop {
        engine::Ref<engine::AudioSource> source;
        float sceneVolume = 1.0f;  // as the scene set it, 0..1
    };
    void findMusicLoops();
    void showControls(ControlScheme scheme);
    void showControlsFor(engine::InputDevice device);

    std::vector<MusicLoop> musicLoops;
    bool loopsFound = false;
    ControlScheme controls = ControlScheme::Automatic;
    engine::InputDevice shownFor = engine::InputDevice::None;
};
