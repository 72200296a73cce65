#pragma once
// Keeps duplicate wheel meshes turning with the real ones (in wheel order: 0, 1 front;
// 2, 3 rear).

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class WheelScript : public engine::Behaviour {
public:
    void update() override;

    std::vector<engine::Ref<engine::GameObject>> WheelsFront = std::vector<engine::Ref<engine::GameObject>>(2);
    std::vector<engine::Ref<engine::GameObject>> WheelsRear = std::vector<engine::Ref<engine::GameObject>>(2);
    std::vector<engine::Ref<engine::GameObject>> MainWheels = std::vector<engine::Ref<engine::GameObject>>(4);
};
