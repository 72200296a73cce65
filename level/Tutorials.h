#pragma once
// The tutorial overlay of the first level starts: shown over the HUD until the
// player dismisses it, on the first six level starts of the game, then never.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class Tutorials : public engine::Behaviour {
public:
    static constexpr int kShownStarts = 6;

    void onEnable() override;
    void onFirstFrame() override;

    // Dismisses the overlay and lets the start count-down run (which brings the HUD).
    void Show_Info();

    engine::Ref<engine::SceneObject> CountDownparent;
    engine::Ref<engine::SceneObject> tutorial_info;
    engine::Ref<engine::SceneObject> HudMenu;
};
