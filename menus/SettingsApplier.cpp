/*
 * Pushes the settings into the audio system, the music sources, the window and the HUD. The first
 * frame applies what is stored, and later calls to apply pass in changed settings directly. In
 * automatic mode onFrame keeps watching the last used device and switches the HUD when it changes;
 * a fixed scheme is set once by apply. Both paths end in showControls.
 */
#include "menus/SettingsApplier.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/ui/AxisButton.h"

void SettingsApplier::onFirstFrame() { apply(PlayerSettings::read(world().services().store)); }

void SettingsApplier::apply(const PlayerSettings& settings) {
    // Services may be missing: each part is skipped by itself, so the rest of the settings still
    // take effect.
    if (engine::AudioSystem* audio = world().services().audio)
        audio->setVolume(settings.soundFactor());
    findMusicLoops();
    for (const MusicLoop& loop : musicLoops) {
        // Scales from the remembered scene volume, not the current one: 0.5 in the scene at a
        // factor of 0.4 gives 0.2, and going back to a factor of 1 restores 0.5.
        if (engine::AudioSource* source = loop.source.get())
            source->setVolume(loop.sceneVolume * settings.musicFactor());
    }
    // Until the player chooses, the window stays as the command line opened it.
    if (engine::Platform* platform = world().services().platform; platform && settings.fullScreen)
        platform->screen.setFullscreen(*settings.fullScreen);
    controls = settings.controls;
    if (controls == ControlScheme::Automatic) {
        const engine::Input* input = world().services().input;
        // Remembers the device the HUD was set up for, so onFrame acts only on a later change.
        shownFor = input ? input->lastDevice() : engine::InputDevice::None;
        showControlsFor(shownFor);
    } else {
        showControls(controls);
    }
}

void SettingsApplier::onFrame() {
    if (controls != ControlScheme::Automatic) return;
    const engine::Input* input = world().services().input;
    // Without this comparison every frame would search the scene and set the controls again.
    if (input == nullptr || input->lastDevice() == shownFor) return;
    shownFor = input->lastDevice();
    showControlsFor(shownFor);
}

// Before the player touches anything, a desktop player most likely has a keyboard.
void SettingsApplier::showControlsFor(engine::InputDevice device) {
    switch (device) {
        case engine::InputDevice::Pointer:
            showControls(ControlScheme::Screen);
            break;
        case engine::InputDevice::Gamepad:
            showControls(ControlScheme::Gamepad);
            break;
        case engine::InputDevice::Keyboard:
        case engine::InputDevice::None:
            showControls(ControlScheme::Keyboard);
            break;
    }
}

// The scene's volumes are what a full music volume means; they are read once, as
// every later application scales them again.
void SettingsApplier::findMusicLoops() {
    if (loopsFound) return;
    // Set before the search, so a scene with no loops is not searched again either.
    loopsFound = true;
    for (const char* name : kMusicLoops) {
        engine::Transform* child = object().transform().find(name);
        // A scene need not have all the named loops; those it lacks are passed over.
        if (child == nullptr) continue;
        if (engine::AudioSource* source = child->object().component<engine::AudioSource>())
            musicLoops.push_back({source, source->volume()});
    }
}

// Each control and legend is switched on or off by its own comparison, so changing the scheme also
// hides what the previous one showed. The legends are found by exact object name, and renaming
// them in a scene cuts them off from this.
void SettingsApplier::showControls(ControlScheme scheme) {
    for (engine::AxisButton* control : world().findComponents<engine::AxisButton>(true))
        control->object().setActive(scheme == ControlScheme::Screen);
    for (engine::SceneObject* candidate : world().objects()) {
        if (candidate->name() == kKeyboardLegend)
            candidate->setActive(scheme == ControlScheme::Keyboard);
        else if (candidate->name() == kGamepadLegend)
            candidate->setActive(scheme == ControlScheme::Gamepad);
    }
}
