#pragma once
// The stars of one level button of the level-select page: shows the rating stored
// under the level's key (the button's object name, lower-cased), and hides itself
// and the button's "Unfilled Stars" while the level is locked.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class starDisplayer : public engine::Behaviour {
public:
    void onFirstFrame() override;

    // Reads the level's rating and shows that many filled stars.
    void Init();

    std::vector<engine::Ref<engine::SceneObject>> stars;  // the button's filled-star images
    std::string playerPrefs;                              // the level key read
    int32_t startoDisplay = 0;                            // stars shown
};
