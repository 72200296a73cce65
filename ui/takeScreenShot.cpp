/*
 * On the key press, in a run with developer keys, switches the display to the shot size in a
 * window, captures a frame and moves the stored number on.
 */
#include "ui/takeScreenShot.h"

#include "core/SavedKeys.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"
#include "engine/storage/SettingsStore.h"

void takeScreenShot::onFrame() {
    const engine::Services& services = world().services();
    if (services.platform == nullptr || !services.platform->developerKeys()) return;
    if (services.input == nullptr || !services.input->keyDown(engine::Key::G)) return;
    engine::Platform& platform = *services.platform;

    platform.display.setResolution(kShotWidth, kShotHeight);
    platform.screen.setFullscreen(false);
    // The size is read back from the display, so the file name carries what it reports.
    resolution =
        std::to_string(platform.display.width()) + "X" + std::to_string(platform.display.height());
    engine::SettingsStore& store = *services.store;
    const int32_t number = store.getInt(SavedKeys::ScreenshotNumber, 0);
    const std::string name = "ScreenShot-" + resolution + "-" + std::to_string(number) + ".png";
    if (services.renderer != nullptr)
        services.renderer->captureScreenshot((platform.dataFolder() / name).string());
    // With 4 stored, this shot ends in -4.png and the next in -5.png.
    store.setInt(SavedKeys::ScreenshotNumber, number + 1);
}
