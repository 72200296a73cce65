#pragma once
// Remembers the level the player picked and swaps the level page for the loading
// screen, which loads the remembered level.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class levelToLoading : public engine::Behaviour {
public:
    // `name`: the level's scene name as its button shows it.
    void OnClick(const std::string& name);

    engine::Ref<engine::SceneObject> loadingMenu;
    std::string prefStringToSave;  // kept for the scene files; nothing reads it
};
