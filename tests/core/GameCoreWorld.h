#pragma once
// A headless world for the game core's tests: the core's types plus stand-ins, the
// scenes of tests/core/data, and a real settings store in a temporary folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/LevelRoles.h"
#include "core/Sender.h"
#include "engine/core/Behaviour.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/SettingsStore.h"
#include "support/GameWorld.h"
#include "support/TemporaryFolder.h"

namespace core_testing {

// What the recorders heard, as "<object>:<what>" lines, in order.
std::vector<std::string>& heard();

// Listens on a few events and writes what it hears to heard(). Subscribes on
// enable and unsubscribes on disable, as every listener of the game does.
class EventRecorder : public engine::Behaviour {
public:
    void onEnable() override;
    void onDisable() override;

    void GameStarted(const Sender& sender);
    void GameEnded(const Sender& sender);
    void LoopStopped(const Sender& sender);
    void ScriptCalled(const Sender& sender);
    void CoinsAdded(const Sender& sender);

    std::string ScriptName;            // acts on script calls of exactly this name
    bool deactivateOnGameEnd = false;  // switches its own object off on game end
    int nestedRaises = 0;              // game-end raises it makes from inside its handler

private:
    void note(const std::string& what);
};

// The core is built below the car, the camera and the fly-over, so its tests cannot
// hold the real ones: these stand in under the real names the core's scenes and
// templates use, and play only the roles the level controller reaches them by.
class CarUserControlStandIn : public engine::Behaviour, public PlayerCarRole {
public:
    void bringToLife() override { setEnabled(true); }
};
class LoadAnimatorStandIn : public engine::Behaviour, public FlyOverRole {
public:
    void skipFlyOver() override { setEnabled(false); }
};
class CarFollowCameraStandIn : public engine::Behaviour, public FollowCameraRole {
public:
    void takeOverFromFlyOver() override { setEnabled(true); }
    void followCar(engine::SceneObject*) override {}
    void ManualUpdate() override {}
};

using testing_support::TemporaryFolder;

class GameCoreWorld : public testing_support::GameWorld {
protected:
    GameCoreWorld();

    TemporaryFolder folder;  // outlives the store in it
    std::unique_ptr<engine::SettingsStore> store;
    engine::SceneManager scenes;
};

}  // namespace core_testing
