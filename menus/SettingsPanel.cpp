/*
 * Edits a copy of the player's settings, one field per button press. Each handler copies `shown`,
 * alters one value and passes the result to change, which plays the click, stores the settings,
 * applies them and redraws the panel. The labels and bars are drawn from `shown` alone, so it has
 * to be up to date before show runs.
 */
#include "menus/SettingsPanel.h"

#include <string>

#include "core/ZorEvents.h"
#include "engine/core/World.h"
#include "engine/storage/SettingsStore.h"
#include "menus/SettingsApplier.h"

namespace {

std::string percentText(int percent) { return std::to_string(percent) + "%"; }

const char* controlsText(ControlScheme scheme) {
    switch (scheme) {
        case ControlScheme::Keyboard:
            return "键盘";
        case ControlScheme::Gamepad:
            return "手柄";
        case ControlScheme::Screen:
            return "屏幕按钮";
        case ControlScheme::Automatic:
            return "自动";
    }
    // Reached only by a value outside the four enumerators; the switch has no default, so a
    // compiler can warn when a new scheme is left out.
    return "键盘";
}

}  // namespace

// Reads the store each time the panel is enabled, so a copy left from an earlier opening is not
// shown.
void SettingsPanel::onEnable() {
    shown = PlayerSettings::read(world().services().store);
    show();
}

void SettingsPanel::MusicDown() { stepVolumeOf(&PlayerSettings::musicVolume, -1); }
void SettingsPanel::MusicUp() { stepVolumeOf(&PlayerSettings::musicVolume, +1); }
void SettingsPanel::SoundDown() { stepVolumeOf(&PlayerSettings::soundVolume, -1); }
void SettingsPanel::SoundUp() { stepVolumeOf(&PlayerSettings::soundVolume, +1); }

// The pointer to member picks the volume, so one function serves all four volume buttons:
// MusicDown passes musicVolume and -1.
void SettingsPanel::stepVolumeOf(int PlayerSettings::*volume, int direction) {
    PlayerSettings changed = shown;
    changed.*volume = stepVolume(shown.*volume, direction);
    change(changed);
}

void SettingsPanel::ToggleFullScreen() {
    PlayerSettings changed = shown;
    // A choice not yet made counts as off, so the first press stores true. From then on the
    // setting has a value, and the applier sets the window by it.
    changed.fullScreen = !shown.fullScreen.value_or(false);
    change(changed);
}

void SettingsPanel::ToggleGhostCar() {
    PlayerSettings changed = shown;
    changed.ghostCar = !shown.ghostCar;
    change(changed);
}

void SettingsPanel::UseKeyboard() {
    PlayerSettings changed = shown;
    changed.controls = ControlScheme::Keyboard;
    change(changed);
}

void SettingsPanel::UseGamepad() {
    PlayerSettings changed = shown;
    changed.controls = ControlScheme::Gamepad;
    change(changed);
}

void SettingsPanel::UseScreen() {
    PlayerSettings changed = shown;
    changed.controls = ControlScheme::Screen;
    change(changed);
}

// The one way a button's edit reaches the store and the scene. `shown` is replaced first because
// the write, the applier and the redraw all use it. Without a store or an applier that step is
// left out, and the panel still shows the change.
void SettingsPanel::change(PlayerSettings changed) {
    ZorEvents::PlaySingleShotClip.raise("Click");
    shown = changed;
    if (engine::SettingsStore* store = world().services().store) shown.write(*store);
    if (auto* applier = world().findComponent<SettingsApplier>()) applier->apply(shown);
    show();
}

// Each widget is optional: a scene that leaves one unassigned loses only that readout.
void SettingsPanel::show() {
    if (engine::Image* bar = musicBar.get()) bar->setFillAmount(shown.musicFactor());
    if (engine::Text* label = musicValue.get()) label->setText(percentText(shown.musicVolume));
    if (engine::Image* bar = soundBar.get()) bar->setFillAmount(shown.soundFactor());
    if (engine::Text* label = soundValue.get()) label->setText(percentText(shown.soundVolume));
    if (engine::Text* label = fullScreenValue.get())
        label->setText(shown.fullScreen.value_or(false) ? "开" : "关");
    if (engine::Text* label = ghostCarValue.get()) label->setText(shown.ghostCar ? "开" : "关");
    if (engine::Text* label = controlsValue.get()) label->setText(controlsText(shown.controls));
}
