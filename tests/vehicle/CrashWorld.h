#pragma once
// A headless level for the crash and checkpoint tests: real physics, the game's own
// hazard and effect templates, a test car built like the game's cars (real drive
// model and controller; a stand-in for the HUD, which another folder builds), and
// a recorder of what the car says on the event bus.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/LevelRoles.h"
#include "core/Sender.h"
#include "engine/core/Behaviour.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneManager.h"
#include "support/GameWorld.h"
#include "support/TemporaryFolder.h"
#include "vehicle/CarController.h"
#include "vehicle/CarUserControl.h"

namespace crash_testing {

// What the recorder heard, as "sound X", "loop X", "stop X", "script X" and "reset".
struct Heard {
    std::string what;
    float at;  // level time, seconds
};
std::vector<Heard>& heard();
int countHeard(const std::string& what);

class BusRecorder : public engine::Behaviour {
public:
    void onEnable() override;
    void onDisable() override;
    void Sound(const Sender& sender);
    void Loop(const Sender& sender);
    void Stop(const Sender& sender);
    void Script(const Sender& sender);
    void Reset(const Sender& sender);

private:
    void note(const std::string& what);
};

// Stands in for the HUD (another folder builds it) in the role a crash sees.
class HudStandIn : public engine::Behaviour, public CrashHudRole {
public:
    void HideHud() override { ++hidden; }
    int hidden = 0;
};

using testing_support::TemporaryFolder;

// The test scenes next to a copy of the game's templates.
std::filesystem::path prepareAssets(const std::filesystem::path& folder);
void registerTestTypes(engine::TypeRegistry& registry);

class CrashWorld : public testing_support::GameWorld {
protected:
    explicit CrashWorld(const std::string& scene = "desert01");
    ~CrashWorld() override;

    void seconds(float duration) { frames(static_cast<int>(duration * 30.0f + 0.5f)); }

    engine::SceneObject& car();
    engine::Rigidbody& carBody();
    template <class T>
    T& carPart() {
        T* part = car().component<T>();
        if (part == nullptr) throw std::runtime_error("the car has no such part");
        return *part;
    }
    // A copy of a template at a world position, with the template's rotation.
    engine::SceneObject& place(const std::string& templateName, const engine::Vec3& position);
    // A plain object with a box collider (solid or trigger).
    engine::SceneObject& box(const std::string& name, const std::string& tag,
                             const engine::Vec3& position, const engine::Vec3& size, bool trigger);
    // Sets the car rolling along +X at `speed` metres per second.
    void launchCar(float speed);
    // Whether the crash explosion hangs on the car.
    bool carIsBurning();
    // The player holds the throttle axis at `vertical` (-1..1) from now on.
    void holdThrottle(float vertical);

    TemporaryFolder folder;
    engine::PhysicsWorld physics{world};
    engine::Input input{world};
    engine::SceneManager scenes;
};

}  // namespace crash_testing
