#pragma once
// A headless level world for the in-level screens: the real interface template
// and count-down animation, the scenes of tests/ui/data, a real settings store in
// a temporary folder, the SDK bridge over a recording Android side, and the car's
// real controller and checkpoint on a car without a body.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/Sender.h"
#include "engine/anim/Animation.h"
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
#include "vehicle/CarCheckPoint.h"
#include "vehicle/CarUserControl.h"

class GameEnd;
class Zor_InGameUiController;

namespace hud_testing {

inline constexpr float kFrame = 1.0f / 30.0f;

// What the bus listener heard, as "<event>:<name>" lines, in order.
std::vector<std::string>& heard();
// Whether a line was heard.
bool wasHeard(const std::string& line);

// Listens to the sound events, as the sound player would.
class BusListener : public engine::Behaviour {
public:
    void onEnable() override;
    void onDisable() override;
    void PlayLoop(const Sender& sender);
    void StopLoop(const Sender& sender);
    void PlayOnce(const Sender& sender);
};

// The player-car controller on a car that is only seen: the screens read and set
// its state and fuel, and nothing drives it, so it needs no body or drive model.
class BodilessCar : public CarUserControl {
public:
    void validate(std::vector<std::string>&) const override {}
};

using testing_support::TemporaryFolder;

// Builds an assets folder of the game's templates and animations and the test's
// scenes, by links.
std::filesystem::path linkAssets(const std::filesystem::path& into);

class HudWorld : public ::testing::Test {
protected:
    HudWorld();
    ~HudWorld() override;

    // Loads a scene and runs its first frame.
    void load(const std::string& scene);
    void frames(int count);
    // Whole frames until `seconds` of real time have passed.
    void runFor(double seconds);
    engine::SceneObject& object(const std::string& path);
    bool isActive(const std::string& path);
    std::string textOf(const std::string& path);
    Zor_InGameUiController& hud();
    GameEnd& scorecard();
    CarUserControl& car();
    CarCheckPoint& checkPoint();
    // As if the car had driven through the checkpoint trigger at `path`.
    void passCheckPoint(const std::string& path);
    bool storeHas(const std::string& key) const { return store->hasKey(key); }
    int storedInt(const std::string& key, int fallback = 0) const {
        return store->getInt(key, fallback);
    }

    TemporaryFolder folder;
    std::unique_ptr<engine::SettingsStore> store;
    engine::TypeRegistry registry;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::RecordingBridge> bridge;
    engine::Platform platform;
    std::unique_ptr<engine::Input> input;
    std::unique_ptr<engine::Interface> ui;
    std::unique_ptr<engine::Animation> animation;
    std::unique_ptr<engine::SceneManager> scenes;
};

}  // namespace hud_testing
