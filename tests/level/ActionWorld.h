#pragma once
// A headless world for the level scripts' tests: real physics, the game's types
// through the program's own list, a real settings store and a scene folder in a
// temporary folder (tests write the small scenes they load), and a recorder of the
// bus events the scripts raise.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Sender.h"
#include "engine/core/Behaviour.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/SettingsStore.h"
#include "level/ZorAction.h"
#include "support/GameWorld.h"
#include "support/TemporaryFolder.h"

namespace level_testing {

// Every raise of the events the scripts send, as "<event>:<payload>" lines.
class BusRecorder : public engine::Behaviour {
public:
    void onEnable() override;
    void onDisable() override;
    void Script(const Sender& sender) { note("ZorActionCall", sender); }
    void OneShot(const Sender& sender) { note("PlaySingleShotClip", sender); }
    void LoopOn(const Sender& sender) { note("PlayLoopSound", sender); }
    void LoopOff(const Sender& sender) { note("StopLoopSound", sender); }
    void Coins(const Sender& sender) { note("AddCoins", sender); }
    void Score(const Sender& sender) { note("AddScore", sender); }

    std::vector<std::string> lines;

private:
    void note(const std::string& event, const Sender& sender);
};

// A prop that notes the methods called on it by name, in the order they came.
class CallRecorder : public engine::Behaviour {
public:
    void Open() { calls.push_back("Open"); }
    void Close() { calls.push_back("Close"); }
    void Heard(const std::string& tag) { calls.push_back("Heard:" + tag); }
    std::vector<std::string> calls;
};

class ActionWorld : public testing_support::GameWorld {
protected:
    ActionWorld();
    ~ActionWorld() override;

    // A ZorAction on a new object `name` at the origin.
    ZorAction* action(const std::string& name = "Prop");
    // A static box of `size` at `position`; a trigger volume when `trigger`.
    engine::SceneObject* box(const std::string& name, const engine::Vec3& position,
                             const engine::Vec3& size, bool trigger);
    // A 0.5 m ball with a rigid body, dropped from `position`.
    engine::SceneObject* ball(const std::string& name, const std::string& tag,
                              const engine::Vec3& position);
    // Writes scenes/<name>.json holding `objects` and lists it in the build.
    std::filesystem::path writeScene(const std::string& name, const std::string& objects);
    // The lines a validation of that scene reports.
    std::vector<std::string> validateScene(const std::string& name, const std::string& objects);

    testing_support::TemporaryFolder folder;
    std::unique_ptr<engine::SettingsStore> store;
    engine::PhysicsWorld physics{world};
    std::unique_ptr<engine::SceneManager> scenes;
    BusRecorder* bus = nullptr;
};

}  // namespace level_testing
