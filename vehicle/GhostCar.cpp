/*
 * Builds a translucent copy of the car's meshes under its own transform, then moves that transform
 * along the recorded poses. Each frame first tries to find the car until the copying is done once;
 * after that the level time picks the pose, so the ghost keeps no playback position of its own.
 */
#include "vehicle/GhostCar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "vehicle/CarUserControl.h"

void GhostCar::onFirstFrame() {
    // The car is spawned by the level's first hooks; until it is there, keep looking.
    onFrame();
}

void GhostCar::onFrame() {
    if (!dressed) {
        CarUserControl* car = world().findComponent<CarUserControl>();
        if (car == nullptr) return;
        copyMeshesOf(car->object());
        dressed = true;
    }
    if (poses.empty() || poseInterval == 0) return;
    const engine::ReplayPose pose = poseAt(world().time().levelTime());
    transform().setWorldPosition(pose.position);
    transform().setWorldRotation(pose.rotation);
}

void GhostCar::copyMeshesOf(engine::SceneObject& car) {
    const engine::Transform& root = car.transform();
    // Undoing the car's rotation expresses each part relative to the car's root, whichever way the
    // car faces at the moment of copying.
    const engine::Quat unturn = glm::inverse(root.worldRotation());
    for (engine::MeshRenderer* mesh : car.componentsBelow<engine::MeshRenderer>()) {
        const engine::Transform& part = mesh->transform();
        engine::SceneObject* copy = world().createObject(part.object().name(), &transform());
        copy->transform().setLocalPosition(unturn * (part.worldPosition() - root.worldPosition()));
        copy->transform().setLocalRotation(unturn * part.worldRotation());
        engine::Vec3 scale{1.0f};
        // The copies hang flat under the ghost, so the scales between part and root are multiplied
        // into one: 2 under a parent of 0.5 gives 1. The root's own scale is left out.
        for (const engine::Transform* up = &part; up != nullptr && up != &root; up = up->parent())
            scale *= up->localScale();
        copy->transform().setLocalScale(scale);
        auto* look = copy->addComponent<engine::MeshRenderer>();
        look->mesh = mesh->mesh;
        look->model = mesh->model;
        look->size = mesh->size;
        look->offset = mesh->offset;
        look->color = mesh->color;
        look->color.a = alpha;
        look->castShadow = false;
    }
}

// Needs at least one pose and a non-zero interval, which onFrame checks first.
engine::ReplayPose GhostCar::poseAt(double seconds) const {
    // Pose k was taken after (k + 1) * poseInterval steps.
    const double at = seconds / engine::Time::kFixedDelta / double(poseInterval) - 1.0;
    const double last = double(poses.size() - 1);
    // With an interval of 5, step 12 gives 12 / 5 - 1 = 1.4: 40% of the way from pose 1 to pose 2.
    // Times before the first pose or after the last hold that pose.
    const double clamped = std::clamp(at, 0.0, last);
    const auto before = static_cast<size_t>(std::floor(clamped));
    const size_t after = std::min(before + 1, poses.size() - 1);
    const auto share = static_cast<float>(clamped - double(before));
    return {glm::mix(poses[before].position, poses[after].position, share),
            glm::slerp(poses[before].rotation, poses[after].rotation, share)};
}
