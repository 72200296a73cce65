#pragma once
// A developer's check of the music: while Space is held it asks for the desert music
// every frame (the sound player starts it once and keeps it going).

#include "engine/core/Behaviour.h"

class soundTest : public engine::Behaviour {
public:
    void onFrame() override;
};
