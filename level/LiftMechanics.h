#pragma once
// A lift that waits for the car: the first time the player drives into its trigger
// it starts, and from then on it shuttles its platform between two world heights
// for as long as the level runs, pausing at each end.

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

enum class liftState : int32_t { UP = 0, Down = 1 };

class LiftMechanics : public engine::Behaviour {
public:
    void onTriggerEnter(engine::Collider& other) override;
    void onFrame() override;
    void validate(std::vector<std::string>& problems) const override;

    void GoUp();
    void GoDown();

    float waitTime = 1.0f;       // seconds before starting and at each end of travel
    float MovementSpeed = 1.0f;  // metres per second
    engine::Ref<engine::SceneObject> liftObject;
    engine::Vec2 HeightLimits{0.0f};  // x: lower world height, y: upper world height
    liftState currentState = liftState::UP;
    bool moveUp = false;
    bool moveDown = false;
    bool doOnce = false;

private:
    void travelUpHalf(engine::Transform& platform, float step);
    void travelDownHalf(engine::Transform& platform, float step);
};
