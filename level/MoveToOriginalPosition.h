#pragma once
// Brings a drifting object home: on its first frame it stops the object's constant
// motion and puts it at the world origin.

#include "engine/core/Behaviour.h"

class MoveToOriginalPosition : public engine::Behaviour {
public:
    void onFirstFrame() override;

    engine::Transform* thistrans = nullptr;
};
