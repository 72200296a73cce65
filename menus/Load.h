#pragma once
// Buttons that reopen the main menu on the car selection or the level selection.

#include "engine/core/Behaviour.h"

class Load : public engine::Behaviour {
public:
    void CarSelection();
    void LevelSelection();
};
