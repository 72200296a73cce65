#pragma once
// A headless world for the vehicle's tests: real physics, the game core's and the
// vehicle's types, a car built like the car template (body, four wheels, the drive
// model and the player controller), a flat ground, and a recorder of bus events.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Sender.h"
#include "engine/core/Behaviour.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "level/BarrelController.h"
#include "support/GameWorld.h"
#include "vehicle/CarController.h"
#include "vehicle/CarUserControl.h"

namespace vehicle_testing {

// Every raise of the events the vehicle sends, as "<event>:<payload>" lines.
class BusRecorder : public engine::Behaviour {
public:
    void onEnable() override;
    void onDisable() override;
    void OneShot(const Sender& sender) { note("PlaySingleShotClip", sender); }
    void LoopOn(const Sender& sender) { note("PlayLoopSound", sender); }
    void LoopOff(const Sender& sender) { note("StopLoopSound", sender); }
    void Script(const Sender& sender) { note("ZorActionCall", sender); }
    void GameEnd(const Sender& sender) { note("OnGameEnd", sender); }
    void Coins(const Sender& sender) { note("AddCoins", sender); }
    void Reset(const Sender& sender) { note("OnCheckPointReset", sender); }

    std::vector<std::string> lines;
    int count(const std::string& line) const;

private:
    void note(const std::string& event, const Sender& sender);
};

// A hazard's own reaction as the level builds it: the whole prop is a child that the
// break switches off and the checkpoint reset switches back on.
struct TestHazard {
    engine::SceneObject* object = nullptr;
    BarrelController* reaction = nullptr;
    engine::SceneObject* whole = nullptr;
    bool broken() const { return !whole->activeSelf(); }
};

struct TestCar {
    engine::SceneObject* object = nullptr;
    engine::Rigidbody* body = nullptr;
    std::vector<engine::WheelCollider*> wheels;
    CarController* drive = nullptr;
};

class VehicleWorld : public testing_support::GameWorld {
protected:
    VehicleWorld();
    ~VehicleWorld() override;

    engine::SceneObject* ground(float width = 40.0f);
    // A car facing +X at `position`, its wheels 0.35 m in radius.
    TestCar car(const engine::Vec3& position = {0.0f, 1.2f, 0.0f});
    // A trigger box named `name` at `position`.
    engine::SceneObject* trigger(const std::string& name, const engine::Vec3& position,
                                 const engine::Vec3& size = {1.0f, 4.0f, 4.0f});
    // A solid static box named `name`.
    engine::SceneObject* solid(const std::string& name, const engine::Vec3& position,
                               const engine::Vec3& size);
    // Gives `object` a BarrelController that keeps the object's name.
    TestHazard breakable(engine::SceneObject& object);

    engine::PhysicsWorld physics{world};
    BusRecorder* bus = nullptr;
};

}  // namespace vehicle_testing
