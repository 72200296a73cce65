/*
 * Decides the window's size, corner and mode from the command line and the store, then keeps them
 * in step with what the player does. The constructor works out the placement, attach() applies
 * corner and mode to the opened window, and pumpEvents() passes each event through handle() before
 * the game's input sees it. Both the settings' switch and the keys end in changeFullscreen(),
 * which also guards the command line's hold on full screen. The windowed size and corner are
 * tracked apart from full screen, so keepPlacement() can store them in either mode.
 */
#include "app/WindowConventions.h"

#include <string_view>

#include "core/PlayerSettings.h"
#include "core/SavedKeys.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/render/WindowEvent.h"
#include "engine/render/WindowInput.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Button.h"
#include "ui/Zor_InGameUiController.h"

namespace app {

namespace {

// The HUD's own pause control: losing the focus presses it, so the pause is the
// player's pause in every way (the panel, the blur, the stopped clock, the ad).
constexpr std::string_view kPauseButton = "PauseButton";

// Both limits are accepted. With a fallback of 1280, a stored 0 or 20000 gives 1280 and a stored
// 200 stays 200.
int rememberedSide(const engine::SettingsStore& store, std::string_view key, int fallback) {
    const int side = store.getInt(key, fallback);
    return side >= kSmallestWindowSide && side <= kLargestWindowSide ? side : fallback;
}

// Matches releases as well as presses, so handle() can keep both from the game. Enter without Alt
// is left to the game.
bool isWindowKey(const engine::WindowEvent& event) {
    if (event.type != engine::WindowEventType::KeyDown &&
        event.type != engine::WindowEventType::KeyUp)
        return false;
    return event.key == engine::Key::F11 || (event.key == engine::Key::Enter && event.alt);
}

}  // namespace

WindowPlacement startPlacement(const Options& options, const engine::SettingsStore* remembered) {
    WindowPlacement placement;
    placement.width = options.width;
    placement.height = options.height;
    placement.fullscreen = options.fullscreen;
    if (remembered == nullptr) return placement;
    const engine::SettingsStore& store = *remembered;
    if (!options.widthGiven)
        placement.width = rememberedSide(store, SavedKeys::WindowWidth, options.width);
    if (!options.heightGiven)
        placement.height = rememberedSide(store, SavedKeys::WindowHeight, options.height);
    // One coordinate alone is no corner, so both must be stored or the desktop chooses.
    if (store.hasKey(SavedKeys::WindowX) && store.hasKey(SavedKeys::WindowY)) {
        placement.position = WindowPlacement::Corner{store.getInt(SavedKeys::WindowX),
                                                     store.getInt(SavedKeys::WindowY)};
    }
    if (!options.fullscreenGiven)
        placement.fullscreen = PlayerSettings::read(&store).fullScreen.value_or(false);
    return placement;
}

WindowConventions::WindowConventions(engine::World& target, const Options& given)
    : world(target), options(given) {
    // A headless run leaves `store` null, which makes startPlacement() use the options alone and
    // keepPlacement() write nothing.
    if (!options.headless) store = world.services().store;
    opened = startPlacement(options, store);
    // Until a resize or a noted corner replaces them, the opening values are what keepPlacement()
    // stores.
    windowed = opened;
    heldFullscreen = options.fullscreenGiven && options.fullscreen;
    // Read from the world's store even when headless, since changeFullscreen() compares it with
    // that same store later.
    storedFullscreen = PlayerSettings::read(world.services().store).fullScreen;
}

WindowConventions::~WindowConventions() {
    if (window == nullptr) return;
    // The connected callback holds `this`, so it must be replaced before this object goes.
    if (engine::Platform* platform = world.services().platform) platform->screen.connect({});
}

void WindowConventions::attach(engine::Window& opening) {
    window = &opening;
    // A corner on a display that has since gone would hide the window.
    if (opened.position && window->onSomeDisplay(opened.position->x, opened.position->y))
        window->setPosition(opened.position->x, opened.position->y);
    engine::Platform* platform = world.services().platform;
    if (platform == nullptr) return;
    platform->screen.connect([this](bool on) { changeFullscreen(on); });
    // The first scene's settings were applied before there was a window.
    const std::optional<bool> wanted = platform->screen.fullscreenWanted();
    // The command line's hold comes first, then the mode the settings already asked for, then the
    // remembered one.
    changeFullscreen(heldFullscreen || wanted.value_or(opened.fullscreen));
}

bool WindowConventions::pumpEvents(const engine::Renderer& renderer, engine::Input& input) {
    for (const engine::WindowEvent& event : window->pumpEvents()) {
        // Resizes and focus losses are acted on and still forwarded; only the full-screen keys
        // stop here.
        if (!handle(event)) engine::forwardWindowEvent(event, renderer, input);
    }
    return !window->quitRequested();
}

bool WindowConventions::handle(const engine::WindowEvent& event) {
    switch (event.type) {
        case engine::WindowEventType::Resized:
            resized(event.width, event.height);
            return false;
        case engine::WindowEventType::FocusLost:
            if (!options.headless) pauseTheRun();
            return false;
        default:
            break;
    }
    if (!isWindowKey(event)) return false;
    // Switching on the press alone keeps one keystroke from switching twice; the release is merely
    // swallowed.
    if (event.type == engine::WindowEventType::KeyDown) toggleFullscreen();
    return true;
}

void WindowConventions::keepPlacement() {
    if (store == nullptr || window == nullptr) return;
    // In full screen the window's position is not the windowed corner, so the one noted earlier is
    // kept.
    if (!window->fullscreen()) noteWindowedCorner();
    // A size given for one run does not replace the remembered one unless the player resized the
    // window. Started at width 800 with 1280 stored, an untouched window leaves 1280 in the store.
    if (!options.widthGiven || resizedByPlayer)
        store->setInt(SavedKeys::WindowWidth, windowed.width);
    if (!options.heightGiven || resizedByPlayer)
        store->setInt(SavedKeys::WindowHeight, windowed.height);
    if (windowed.position) {
        store->setInt(SavedKeys::WindowX, windowed.position->x);
        store->setInt(SavedKeys::WindowY, windowed.position->y);
    }
}

// The keys are the player's choice, kept as the settings panel keeps it, so the
// panel shows what they set and the next scene and start keep it.
void WindowConventions::toggleFullscreen() {
    if (window == nullptr) return;
    const bool on = !window->fullscreen();
    // Must come before the switch. If the store already said windowed when the run began, writing
    // that again is no new choice, and changeFullscreen(false) would be refused while the hold
    // lasts.
    heldFullscreen = false;
    if (engine::SettingsStore* settingsStore = world.services().store) {
        PlayerSettings settings = PlayerSettings::read(settingsStore);
        settings.fullScreen = on;
        settings.write(*settingsStore);
    }
    if (engine::Platform* platform = world.services().platform)
        platform->screen.setFullscreen(on);
    else
        changeFullscreen(on);
}

void WindowConventions::changeFullscreen(bool on) {
    if (window == nullptr) return;
    if (heldFullscreen) {
        // Every scene applies the stored choice again; only a new choice ends the hold.
        const bool newChoice =
            PlayerSettings::read(world.services().store).fullScreen != storedFullscreen;
        // With windowed stored at the start, a scene applying it again is ignored under the hold.
        // If full screen was stored and the player now picks windowed, the values differ, the hold
        // ends and the window switches.
        if (!newChoice && !on) return;
        if (newChoice) heldFullscreen = false;
    }
    if (on == window->fullscreen()) return;
    // Has to be read before the switch, while the window still stands at its windowed corner.
    if (on) noteWindowedCorner();
    window->setFullscreen(on);
}

void WindowConventions::resized(int width, int height) {
    if (engine::Platform* platform = world.services().platform)
        platform->display.resizeWindow(width, height);
    // Full screen's size is the display's, not one the player chose.
    if (window == nullptr || window->fullscreen()) return;
    // An event that repeats the known size is not the player's resize, and must not let a
    // command-line size into the store.
    if (width == windowed.width && height == windowed.height) return;
    windowed.width = width;
    windowed.height = height;
    resizedByPlayer = true;
}

void WindowConventions::pauseTheRun() {
    Zor_InGameUiController* hud = Zor_InGameUiController::Static(world);
    if (hud == nullptr) return;
    // With the HUD hidden there is no run to pause: a crash or the level's end is showing.
    engine::SceneObject* hudMenu = hud->HudMenu.get();
    if (hudMenu == nullptr || !hudMenu->activeInHierarchy()) return;
    engine::Transform* control = hudMenu->transform().find(kPauseButton);
    engine::Button* pause = control ? control->object().component<engine::Button>() : nullptr;
    // A button that takes no input at the moment is left alone, as it would be for the player's
    // own press.
    if (pause != nullptr && pause->acceptsInput()) pause->click();
}

// Callers make sure that there is a window and that it is out of full screen.
void WindowConventions::noteWindowedCorner() {
    WindowPlacement::Corner corner;
    window->position(corner.x, corner.y);
    windowed.position = corner;
}

}  // namespace app
