#pragma once
// Keeps an object level with a target along the course: it follows the target's x
// only, and holds its own height and depth at the offset's values (a backdrop or a
// chasing prop that must not bob with the car).

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class ObjectFollower : public engine::Behaviour {
public:
    void onEnable() override;
    void onFrame() override;
    void validate(std::vector<std::string>& problems) const override;

    engine::Ref<engine::SceneObject> target;
    engine::Transform* thisTrans = nullptr;
    engine::Vec3 offset{0.0f};  // metres: added to the target's x; y and z taken as they are
};
