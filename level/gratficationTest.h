#pragma once
// The level-start broadcast: on the level's first frame it calls the script name
// "Deactivate", so level scripts can switch off what only the editor should show.

#include "engine/core/Behaviour.h"

class gratficationTest : public engine::Behaviour {
public:
    void onFirstFrame() override;
};
