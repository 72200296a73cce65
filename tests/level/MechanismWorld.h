#pragma once
// A headless course for the level mechanisms: the game's real car and prop
// templates on real physics, with the road built in the test and a count of the
// "crashCar" script calls the props raise.

#include <string>

#include "core/Sender.h"
#include "engine/core/Behaviour.h"
#include "vehicle/TemplateWorld.h"

namespace level_testing {

// Counts the script calls that end a run.
class CrashCallCounter : public engine::Behaviour {
public:
    void onEnable() override;
    void onDisable() override;
    void Script(const Sender& sender);
    int crashCalls = 0;
};

class MechanismWorld : public vehicle_testing::TemplateWorld {
protected:
    static constexpr int kStepsPerSecond = 50;
    static constexpr float kSpawnHeight = 1.2f;  // where the levels' spawn points stand

    MechanismWorld();

    // A copy of the game's template `name` with its root at `position`.
    engine::SceneObject* prop(const std::string& name, const engine::Vec3& position);
    // Physics steps for `seconds` of game time.
    void seconds(float duration) { steps(static_cast<int>(duration * kStepsPerSecond)); }
    // Steps until the car's front is past `x` or `limit` seconds went by; true when it got there.
    bool driveTo(const vehicle_testing::SpawnedCar& car, float x, float limit = 10.0f);
    // A static wall across the road at `x`, `height` tall, under `parent` when given.
    engine::SceneObject* wall(float x, float height, engine::SceneObject* parent = nullptr);

    CrashCallCounter* crashes = nullptr;
};

}  // namespace level_testing
