#pragma once
// The ghost of the level's best run: the player car's meshes, see-through, driven
// along the poses the best run's replay kept. It has no body, no colliders and no
// sound, so the run it rides beside goes exactly as it would without it.

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/input/ReplayFile.h"

class GhostCar : public engine::Behaviour {
public:
    void onFirstFrame() override;
    void onFrame() override;

    std::vector<engine::ReplayPose> poses;
    uint32_t poseInterval = 0;  // physics steps between poses
    float alpha = 0.35f;

private:
    void copyMeshesOf(engine::SceneObject& car);
    // The pose `seconds` of level time in, between the two kept around it.
    engine::ReplayPose poseAt(double seconds) const;

    bool dressed = false;
};
