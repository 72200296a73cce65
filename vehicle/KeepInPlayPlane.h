#pragma once
// Holds a car body that does not do so itself (the raycast buggy) in the play plane:
// each physics step it goes back to z = 0, faces along the track, and keeps only the
// speed and the spin that the side-on course has room for. Without it a knock on a
// ramp's edge turns the car across the plane and it drives off the side of the road.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"

class KeepInPlayPlane : public engine::Behaviour {
public:
    void onFirstFrame() override;
    void onPhysicsStep() override;

private:
    engine::Ref<engine::Rigidbody> body;
};
