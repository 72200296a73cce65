#pragma once
// A headless world for the device-side utilities: the share and display types
// registered, real input and interface, a real settings store in a temporary
// folder, the platform services and a recording Android side; a renderer on an
// offscreen window when a test captures the screen.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/platform/RecordingBridge.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Interface.h"
#include "support/TemporaryFolder.h"

namespace device_testing {

inline constexpr float kFrame = 1.0f / 30.0f;

class DeviceWorld : public ::testing::Test {
public:
    DeviceWorld();
    ~DeviceWorld() override;

    // Draws the frames from now on into an offscreen window of that size.
    void openWindow(int width, int height);
    // The desktop's services: the clipboard and notices land in the lists below.
    void connectDesktop(const std::filesystem::path& pictures, bool clipboard = true);
    // Loads a scene of tests/ui/data/device and runs its first frame.
    void load(const std::string& scene);
    void frames(int count);
    engine::SceneObject& object(const std::string& path);

    testing_support::TemporaryFolder folder;
    engine::TypeRegistry registry;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::SettingsStore> store;
    std::unique_ptr<engine::RecordingBridge> bridge;
    std::unique_ptr<engine::Input> input;
    std::unique_ptr<engine::Interface> ui;
    std::unique_ptr<engine::SceneManager> scenes;
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Renderer> renderer;
    engine::Platform platform;
    std::vector<std::string> clipboard;
    std::vector<std::string> toasts;
};

}  // namespace device_testing
