#pragma once
// The player's own settings as kept in the saved progress: the two volumes, full
// screen and which controls the HUD shows. Values from the store are held to what
// the settings panel can set, so a damaged or foreign value reads as a usable one.

#include <optional>
#include <string>
#include <string_view>

namespace engine {
class SettingsStore;
}

// Automatic: the on-screen controls while the player touches or clicks them, the key
// or button legend after they drive with the keyboard or a gamepad.
enum class ControlScheme { Keyboard, Gamepad, Screen, Automatic };

struct PlayerSettings {
    static constexpr int kVolumeStep = 10;   // percent
    static constexpr int kFullVolume = 100;  // percent

    int musicVolume = kFullVolume;   // percent, 0..100 in steps of 10
    int soundVolume = kFullVolume;   // percent, 0..100 in steps of 10
    std::optional<bool> fullScreen;  // empty: the player never chose
    ControlScheme controls = ControlScheme::Automatic;
    bool ghostCar = true;  // the best run's ghost drives beside the player

    // The stored settings; defaults without a store.
    static PlayerSettings read(const engine::SettingsStore* store);
    void write(engine::SettingsStore& store) const;

    // The volumes as output factors, 0..1.
    float musicFactor() const { return static_cast<float>(musicVolume) / kFullVolume; }
    float soundFactor() const { return static_cast<float>(soundVolume) / kFullVolume; }
};

// A volume one step up (+1) or down (-1), held to 0..100.
int stepVolume(int percent, int direction);
std::string_view controlSchemeName(ControlScheme scheme);
// The scheme of a stored name; the keyboard for anything unknown.
ControlScheme controlSchemeNamed(std::string_view name);
