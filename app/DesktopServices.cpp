/*
 * Fills in the callbacks through which the platform's display and desktop services reach the host,
 * window and renderer. connectDesktop runs first, connectDisplay then hands over a fuller set once
 * there is a window, and disconnectDisplay hands over a set without callbacks. The lambdas capture
 * by reference, so the host, window and renderer must outlive the connection that uses them.
 */
#include "app/DesktopServices.h"

#include "engine/platform/Bridge.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SimulatedHost.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

namespace app {

namespace {

// The notices show as the host activity's toasts, which the SDK overlay draws.
std::function<void(const std::string&)> toastsOn(engine::SimulatedHost& host) {
    return [&host](const std::string& text) {
        host.call(engine::hostActivity(host), "showToast", {text});
    };
}

}  // namespace

void connectDesktop(engine::Platform& platform, engine::SimulatedHost& host,
                    const std::filesystem::path& dataFolder, int windowWidth, int windowHeight) {
    platform.setDataFolder(dataFolder);
    platform.display.setWindowSize(windowWidth, windowHeight);
    engine::DesktopShell::Services services;
    services.showToast = toastsOn(host);
    services.picturesFolder = engine::userPicturesFolder();
    platform.desktop.connect(std::move(services));
}

void connectDisplay(engine::Platform& platform, engine::SimulatedHost& host, engine::Window& window,
                    engine::Renderer& renderer) {
    engine::Display& display = platform.display;
    display.setWindowSize(window.width(), window.height());
    engine::Display::Outputs outputs;
    outputs.resolution = [&renderer](int width, int height) {
        renderer.setScreenResolution(width, height);
    };
    outputs.quality = [&renderer](int level) { renderer.setQuality(level); };
    outputs.frameRate = [&window](int framesPerSecond) {
        window.setTargetFrameRate(framesPerSecond);
    };
    display.connect(std::move(outputs));
    // Connecting the outputs covers later changes, so the current settings are passed on by hand
    // here. The resolution is sent just when it differs from the window's size.
    if (display.width() != window.width() || display.height() != window.height())
        renderer.setScreenResolution(display.width(), display.height());
    renderer.setQuality(display.quality());
    // A target of zero or less leaves the window's own frame rate alone.
    if (display.targetFrameRate() > 0) window.setTargetFrameRate(display.targetFrameRate());

    engine::DesktopShell::Services services;
    services.showToast = toastsOn(host);
    // The new Services starts empty, so the folder set by connectDesktop is carried over from the
    // present connection.
    services.picturesFolder = platform.desktop.picturesFolder();
    // In a headless run copyText stays an empty function.
    if (!window.headless())
        services.copyText = [&window](const std::string& text) { window.copyToClipboard(text); };
    platform.desktop.connect(std::move(services));
}

void disconnectDisplay(engine::Platform& platform) {
    // Empty outputs take the place of the lambdas that refer to the window and renderer.
    platform.display.connect({});
    engine::DesktopShell::Services services;
    services.picturesFolder = platform.desktop.picturesFolder();
    platform.desktop.connect(std::move(services));
}

}  // namespace app
