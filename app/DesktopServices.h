#pragma once
// Connects the device services the game's display settings and sharing use to the
// program's window, renderer and simulated host: the render resolution, quality and
// frame-rate target, the clipboard, the notices and the folders.

#include <filesystem>

namespace engine {
class Platform;
class Renderer;
class SimulatedHost;
class Window;
}  // namespace engine

namespace app {

// Before there is a window: the folders, the notices and the size the window will have.
void connectDesktop(engine::Platform& platform, engine::SimulatedHost& host,
                    const std::filesystem::path& dataFolder, int windowWidth, int windowHeight);
// Once the window and renderer exist: they follow the display settings from now on,
// and get those already made.
void connectDisplay(engine::Platform& platform, engine::SimulatedHost& host, engine::Window& window,
                    engine::Renderer& renderer);
// Before the window and renderer go.
void disconnectDisplay(engine::Platform& platform);

}  // namespace app
