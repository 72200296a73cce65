/*
 * Parses a comma-separated pose and writes it over the main camera's transform each time render()
 * runs. The write replaces whatever moved the camera earlier in the frame, and the 2D drawing
 * recorded so far is dropped.
 */
#include "app/CameraPose.h"

#include <sstream>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace app {

std::optional<Pose> parsePose(const std::string& text) {
    std::vector<float> numbers;
    std::istringstream fields(text);
    std::string field;
    while (std::getline(fields, field, ',')) {
        try {
            size_t used = 0;
            numbers.push_back(std::stof(field, &used));
            // stof stops at the first character it can't use: "1.5m" gives 1.5 with 3 of 4
            // characters used, so the whole text is refused.
            if (used != field.size()) return std::nullopt;
        } catch (const std::exception&) {
            // An empty field, as in "1,,3", makes stof throw, as does a number beyond float's
            // range.
            return std::nullopt;
        }
    }
    if (numbers.size() != 5 && numbers.size() != 6) return std::nullopt;
    Pose pose;
    pose.position = {numbers[0], numbers[1], numbers[2]};
    pose.angles = {numbers[3], numbers[4], 0.0f};
    if (numbers.size() == 6) pose.fieldOfView = numbers[5];
    return pose;
}

CameraPose::CameraPose(engine::World& gameWorld, engine::Renderer& target, Pose given)
    : world(gameWorld), renderer(target), pose(given) {}

void CameraPose::render() {
    // The main camera is the one drawn first: the lowest depth.
    engine::Camera* main = nullptr;
    for (engine::Camera* camera : world.findComponents<engine::Camera>()) {
        // The strict comparison keeps the first camera found when two share the lowest depth.
        if (camera->isRunning() && (main == nullptr || camera->depth < main->depth)) main = camera;
    }
    if (main != nullptr) {
        engine::Transform& transform = main->transform();
        transform.setWorldPosition(pose.position);
        transform.setEulerAngles(pose.angles);
        if (pose.fieldOfView) main->fieldOfView = *pose.fieldOfView;
    }
    // The interface recorded its drawing a moment ago; the picture is of the course.
    renderer.draw2D().clear();
}

}  // namespace app
