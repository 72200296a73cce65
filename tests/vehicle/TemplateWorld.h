#pragma once
// A headless world that plays the game's real car templates (assets/templates/Car1
// ...) on real physics: every type a car template uses is registered, the scenes and
// templates come from the game's assets folder, and the throttle is the player's
// "Vertical" axis. Courses are built in the test from ground boxes and ramps.

#include <gtest/gtest.h>

#include <string>

#include <filesystem>

#include "engine/anim/Animation.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneManager.h"
#include "support/GameWorld.h"
#include "vehicle/CarController.h"
#include "vehicle/CarUserControl.h"

namespace vehicle_testing {

// The cars a level can spawn.
inline constexpr const char* kCarTemplates[] = {"Car1", "Car2", "Car3"};

struct SpawnedCar {
    engine::SceneObject* object = nullptr;
    engine::Rigidbody* body = nullptr;
    CarController* drive = nullptr;
    CarUserControl* control = nullptr;

    float speedKph() const;
    bool allWheelsDown() const;
    // Dot product of the car's up vector with the world's: 1 upright, -1 on its roof.
    float uprightness() const;
};

class TemplateWorld : public testing_support::GameWorld {
protected:
    // `assets`: the folder with build.json, scenes/ and templates/; the game's own by default.
    explicit TemplateWorld(const std::filesystem::path& assets = SIDESTUNT_SOURCE_DIR "/assets");
    ~TemplateWorld() override;

    void throttle(float vertical);
    SpawnedCar spawn(const std::string& templateName, const engine::Vec3& position);

    // Level road with its top at `top` from x0 to x1 (boxes no longer than 36 m).
    void road(float x0, float x1, float top = 0.0f);
    // A wedge from x0, `length` long, rising by `rise` from `base` (falling when asked).
    void ramp(float x0, float length, float base, float rise, bool falling = false);

    engine::PhysicsWorld physics{world};
    engine::Input input{world};
    engine::SceneManager scenes;
    engine::Animation animation;

private:
    int pieces = 0;
};

}  // namespace vehicle_testing
