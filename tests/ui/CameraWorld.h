#pragma once
// A headless level for the camera tests: real physics, animation and input, the
// game's own main-camera template and fly-over sets, a flat course from a spawn
// point to a finish line, and a real car standing at the spawn point with its
// controller off, as the HUD leaves it. Each test loads the course under the scene
// name it needs (the fly-over is chosen by name).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneManager.h"
#include "support/GameWorld.h"
#include "support/TemporaryFolder.h"
#include "ui/CarFollowCamera.h"
#include "ui/LoadAnimator.h"
#include "vehicle/CarUserControl.h"

namespace camera_testing {

using testing_support::TemporaryFolder;

// Course ends, metres along x.
inline constexpr float kSpawnX = 4.0f;
inline constexpr float kFinishX = 110.0f;

// Scene names the course is saved under.
std::vector<std::string> courseNames();

class CameraWorld : public testing_support::GameWorld {
protected:
    CameraWorld();
    ~CameraWorld() override;

    // Loads the course under `sceneName` and runs its first frame.
    void loadCourse(const std::string& sceneName);

    engine::SceneObject& camera();
    CarFollowCamera& followCamera();
    LoadAnimator& flyOver();
    engine::Animator& cameraAnimator();
    CarUserControl& car();

    TemporaryFolder assets;  // outlives the scene manager reading it
    engine::PhysicsWorld physics{world};
    engine::Input input{world};
    engine::SceneManager scenes;
    engine::Animation animation;
};

}  // namespace camera_testing
