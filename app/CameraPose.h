#pragma once
// Holds the main camera at a pose given on the command line, for pictures of a
// course (level thumbnails): whatever the level's cameras did this frame, the
// frame is drawn from the pose, without the interface on top.

#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/WorldSystem.h"

namespace engine {
class Renderer;
class World;
}  // namespace engine

namespace app {

struct Pose {
    engine::Vec3 position{0.0f};       // metres
    engine::Vec3 angles{0.0f};         // Euler angles, degrees (pitch about X, yaw about Y)
    std::optional<float> fieldOfView;  // vertical, degrees; empty: the camera's own
};

// Reads "X,Y,Z,PITCH,YAW" or "X,Y,Z,PITCH,YAW,FOV"; empty on anything else.
std::optional<Pose> parsePose(const std::string& text);

class CameraPose : public engine::WorldSystem {
public:
    // Add it after the interface and before the renderer joins the frame loop.
    CameraPose(engine::World& world, engine::Renderer& renderer, Pose pose);

    void render() override;

private:
    engine::World& world;
    engine::Renderer& renderer;
    Pose pose;
};

}  // namespace app
