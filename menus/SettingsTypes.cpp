/*
 * Registers the two halves of the settings: the panel that edits them and the applier that carries
 * them out. The panel finds the applier by type at run time, so no field links them.
 */
#include "menus/SettingsTypes.h"

#include "engine/core/RegistryBuilder.h"
#include "menus/SettingsApplier.h"
#include "menus/SettingsPanel.h"

void registerSettingsTypes(engine::TypeRegistry& registry) {
    // Has no fields to bind: its values come from the stored settings and from the volumes found
    // in the scene.
    engine::registerType<SettingsApplier>(registry, "SettingsApplier");
    // The fields are the widgets the panel draws on, and the methods are the calls its buttons
    // name. The settings copy itself is not bound, since onEnable fills it from the store.
    engine::registerType<SettingsPanel>(registry, "SettingsPanel")
        .field("musicBar", &SettingsPanel::musicBar)
        .field("musicValue", &SettingsPanel::musicValue)
        .field("soundBar", &SettingsPanel::soundBar)
        .field("soundValue", &SettingsPanel::soundValue)
        .field("fullScreenValue", &SettingsPanel::fullScreenValue)
        .field("ghostCarValue", &SettingsPanel::ghostCarValue)
        .field("controlsValue", &SettingsPanel::controlsValue)
        .method("MusicDown", &SettingsPanel::MusicDown)
        .method("MusicUp", &SettingsPanel::MusicUp)
        .method("SoundDown", &SettingsPanel::SoundDown)
        .method("SoundUp", &SettingsPanel::SoundUp)
        .method("ToggleFullScreen", &SettingsPanel::ToggleFullScreen)
        .method("ToggleGhostCar", &SettingsPanel::ToggleGhostCar)
        .method("UseKeyboard", &SettingsPanel::UseKeyboard)
        .method("UseGamepad", &SettingsPanel::UseGamepad)
        .method("UseScreen", &SettingsPanel::UseScreen);
}
