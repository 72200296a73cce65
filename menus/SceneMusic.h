#pragma once
// The music of a scene without a level: the named loop of the scene's sound player
// starts on the scene's first frame (the menus' theme). The loop ends with the
// scene, as every sound of the sound player does.

#include <string>

#include "engine/core/Behaviour.h"

class SceneMusic : public engine::Behaviour {
public:
    void onFirstFrame() override;

    std::string music;  // looping sound name; empty: none
};
