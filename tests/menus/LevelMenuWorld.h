#pragma once
// A headless world for the screens between the splash and a level: the real
// settings store in a temporary folder, the SDK bridge over a recording Android
// side, pointer input, and a scenes folder holding the game's splash, the small
// scenes of tests/menus/data and the scenes a test writes itself.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/Sender.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/platform/RecordingBridge.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Interface.h"
#include "support/TemporaryFolder.h"

namespace menu_testing {

inline constexpr float kFrame = 1.0f / 30.0f;

// Hears the one-shot sounds, as the sound player would.
class ClickListener : public engine::Behaviour {
public:
    void onEnable() override;
    void onDisable() override;
    void PlayOnce(const Sender& sender);
    static std::vector<std::string>& heard();
};

class LevelMenuWorld : public ::testing::Test {
protected:
    LevelMenuWorld();
    ~LevelMenuWorld() override;

    // Writes a scene of this test into the scenes folder.
    void writeScene(const std::string& name, const nlohmann::json& scene);
    // Loads a scene and runs its first frame.
    void load(const std::string& scene);
    void frames(int count);
    // Whole frames until `seconds` of real time have passed.
    void runFor(double seconds);
    engine::SceneObject& object(const std::string& path);
    bool isActive(const std::string& path);
    std::string scene() const { return world->activeSceneName(); }
    std::vector<std::string> sdkCalls() const { return bridge->describedCalls(); }

    testing_support::TemporaryFolder folder;
    std::filesystem::path scenesFolder;
    std::unique_ptr<engine::SettingsStore> store;
    engine::TypeRegistry registry;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::RecordingBridge> bridge;
    engine::Platform platform;
    std::unique_ptr<engine::Input> input;
    std::unique_ptr<engine::Interface> ui;
    std::unique_ptr<engine::SceneManager> scenes;
};

// Scene-file pieces.
nlohmann::json node(const std::string& name, nlohmann::json components = nlohmann::json::array(),
                    nlohmann::json children = nlohmann::json::array(), bool active = true);
// The bridge's scene object, which the level buttons ask for their interstitial.
nlohmann::json sdkManager();

}  // namespace menu_testing
