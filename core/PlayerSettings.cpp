/*
 * Converts the player's settings to and from keys in the settings store. Reading starts from the
 * struct's defaults and overwrites them with stored values, rounding and clamping volumes on the
 * way. Writing stores the members as they are, so callers keep volumes in range, for instance
 * through stepVolume.
 */
#include "core/PlayerSettings.h"

#include <algorithm>

#include "core/SavedKeys.h"
#include "engine/storage/SettingsStore.h"

namespace {

constexpr std::pair<ControlScheme, std::string_view> kSchemeNames[] = {
    {ControlScheme::Keyboard, "keyboard"},
    {ControlScheme::Gamepad, "gamepad"},
    {ControlScheme::Screen, "screen"},
    {ControlScheme::Automatic, "auto"},
};

// Rounds to the nearest step, then clamps: 44 gives 49 / 10 * 10 = 40, 45 gives 50, and 250 is
// held to 100.
int storedVolume(const engine::SettingsStore& store, std::string_view key) {
    const int percent = store.getInt(key, PlayerSettings::kFullVolume);
    const int step = PlayerSettings::kVolumeStep;
    return std::clamp((percent + step / 2) / step * step, 0, PlayerSettings::kFullVolume);
}

}  // namespace

PlayerSettings PlayerSettings::read(const engine::SettingsStore* store) {
    PlayerSettings settings;
    if (store == nullptr) return settings;
    settings.musicVolume = storedVolume(*store, SavedKeys::MusicVolume);
    settings.soundVolume = storedVolume(*store, SavedKeys::SoundVolume);
    // The key is tested first because a plain getInt could not tell a missing choice from a stored
    // 0.
    if (store->hasKey(SavedKeys::FullScreen))
        settings.fullScreen = store->getInt(SavedKeys::FullScreen) != 0;
    settings.controls = controlSchemeNamed(store->getString(SavedKeys::Controls));
    settings.ghostCar = store->getInt(SavedKeys::GhostCar, 1) != 0;
    return settings;
}

void PlayerSettings::write(engine::SettingsStore& store) const {
    store.setInt(SavedKeys::MusicVolume, musicVolume);
    store.setInt(SavedKeys::SoundVolume, soundVolume);
    // An empty choice leaves the key untouched, so it still reads as never chosen.
    if (fullScreen) store.setInt(SavedKeys::FullScreen, *fullScreen ? 1 : 0);
    store.setString(SavedKeys::Controls, controlSchemeName(controls));
    store.setInt(SavedKeys::GhostCar, ghostCar ? 1 : 0);
}

int stepVolume(int percent, int direction) {
    return std::clamp(percent + direction * PlayerSettings::kVolumeStep, 0,
                      PlayerSettings::kFullVolume);
}

std::string_view controlSchemeName(ControlScheme scheme) {
    for (const auto& [each, name] : kSchemeNames)
        if (each == scheme) return name;
    // Reached only by a value outside the enumerators, as the table lists all four.
    return kSchemeNames[0].second;
}

ControlScheme controlSchemeNamed(std::string_view name) {
    for (const auto& [scheme, each] : kSchemeNames)
        if (each == name) return scheme;
    return ControlScheme::Automatic;
}
