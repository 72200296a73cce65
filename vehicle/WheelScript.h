#pragma once
// Keeps the duplicate wheel meshes of a car turning with its real wheels: each
// frame the front pair copies the world rotation of the first two main wheels,
// the rear pair that of the last two.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class WheelScript : public engine::Behaviour {
public:
    void onFrame() override;
    void validate(std::vector<std::string>& problems) const override;

    std::vector<engine::Ref<engine::SceneObject>> WheelsFront;  // 2
    std::vector<engine::Ref<engine::SceneObject>> WheelsRear;   // 2
    std::vector<engine::Ref<engine::SceneObject>>
        MainWheels;  // 4, in wheel order (front pair first)
};
