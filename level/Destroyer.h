#pragma once
// Tidies away a prop the car has left behind: once no camera sees the object, its
// whole prop goes (the parent with everything under it, or the object alone when
// it stands at the top).

#include "engine/core/Behaviour.h"

class Destroyer : public engine::Behaviour {
public:
    void onLeftView() override;
};
